// The take-off grid in Chromium against the real service: a take-off built from the keyboard
// alone, quantities from the core, a pasted block, undo, a deletion confirmed, and a reload.
import type { Page } from "playwright-core";
import { expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { capturer, ecrireAffaires, pageConnectee } from "./session";

const env = environnementE2e();

const AFFAIRE = { id: "5d0c3c1e-7a43-4f3e-9b7e-00000000a011", nom: "Groupe scolaire d'Adjamé" };

/** Text of the cell of the row whose designation is given. */
function cellule(page: Page, designation: string, colonne: string) {
  return page
    .getByRole("row")
    .filter({ has: page.getByText(designation, { exact: true }) })
    .locator(`.cellule-${colonne}`);
}

async function taper(page: Page, ...saisies: string[]) {
  for (const saisie of saisies) {
    if (saisie === "Tab" || saisie === "Enter") await page.keyboard.press(saisie);
    else await page.keyboard.type(saisie);
  }
}

/** The element's visible characters from left to right as drawn. */
function lectureVisuelle(element: ReturnType<typeof cellule>) {
  return element.evaluate((racine) => {
    const caracteres: { c: string; x: number }[] = [];
    const parcours = document.createTreeWalker(racine, NodeFilter.SHOW_TEXT);
    const plage = document.createRange();
    for (let texte = parcours.nextNode(); texte; texte = parcours.nextNode()) {
      const contenu = texte.textContent ?? "";
      for (let i = 0; i < contenu.length; i += 1) {
        plage.setStart(texte, i);
        plage.setEnd(texte, i + 1);
        const c = contenu.charAt(i);
        // blanks and invisible marks have no place of their own
        if (!/[\s\p{Cf}]/u.test(c)) caracteres.push({ c, x: plage.getBoundingClientRect().x });
      }
    }
    return caracteres
      .sort((a, b) => a.x - b.x)
      .map(({ c }) => c)
      .join("");
  });
}

/** Whether the element is drawn on top at its centre, inside the grid's visible area. */
function enVue(element: ReturnType<typeof cellule>) {
  return element.evaluate((cible) => {
    const { x, y, width, height } = cible.getBoundingClientRect();
    const dessus = document.elementFromPoint(x + width / 2, y + height / 2);
    return dessus !== null && cible.contains(dessus);
  });
}

/** Text typed through an input method: the composition's steps, then the committed text. */
async function composer(page: Page, etapes: string[], texte: string) {
  const cdp = await page.context().newCDPSession(page);
  for (const etape of etapes) {
    await cdp.send("Input.imeSetComposition", {
      text: etape,
      selectionStart: etape.length,
      selectionEnd: etape.length,
    });
  }
  await cdp.send("Input.insertText", { text: texte });
  await cdp.detach();
}

/** Takes the keyboard to the toolbar, then to the action, and presses it. */
async function action(page: Page, libelle: string) {
  await page.keyboard.press("F6");
  const boutons = page.locator(".metre-outils button");
  const libelles = await boutons.evaluateAll((liste) =>
    liste.map((b) => b.getAttribute("aria-label") ?? b.textContent),
  );
  for (let n = 0; n < libelles.indexOf(libelle); n += 1) await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Enter");
}

it("builds, computes, pastes, undoes, deletes and keeps a take-off from the keyboard", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
  await page.goto("/affaires");
  await page.getByRole("heading", { level: 1 }).waitFor();
  await ecrireAffaires(page, [AFFAIRE]);
  await page.goto(`/affaires/${AFFAIRE.id}/metre`);

  await page.getByRole("button", { name: "Commencer la saisie" }).focus();
  await page.keyboard.press("Enter");
  await taper(page, "Terrassements", "Enter");
  await action(page, "Poste");
  await taper(page, "Fouilles en rigole", "Tab", "m3", "Enter");
  await action(page, "Ligne");
  await taper(page, "Semelles filantes", "Tab", "Tab", "1", "Tab", "12", "Tab", "0,6");
  await taper(page, "Tab", "0,8", "Enter");

  await action(page, "Lot");
  await taper(page, "Gros œuvre", "Enter");
  await action(page, "Poste");
  await taper(page, "Dallage béton armé", "Tab", "M2");
  await expect
    .poll(() =>
      page.locator('[role="option"][aria-selected="true"] .choix-unite-code').textContent(),
    )
    .toBe("m²");
  await taper(page, "Enter");
  await action(page, "Ligne");
  await taper(page, "Salle 1", "Tab", "Tab", "2", "Tab", "3,5", "Tab", "4", "Enter");
  await action(page, "Ligne");
  await taper(page, "Salle 2", "Tab", "Tab", "1", "Tab", "5", "Tab", "3", "Enter");
  await action(page, "Ligne");
  await taper(page, "Préau", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "2*(3,5+4)", "Enter");
  await action(page, "Déduction");
  await taper(page, "Trémie", "Tab", "Tab", "1", "Tab", "2", "Tab", "1,5", "Enter");

  // 28 + 15 + 15 − 3, from the core
  await expect
    .poll(() => cellule(page, "Dallage béton armé", "quantite").textContent())
    .toContain("55");
  await expect
    .poll(() => cellule(page, "Fouilles en rigole", "quantite").textContent())
    .toContain("5,76");
  expect(await cellule(page, "Dallage béton armé", "unite").textContent()).toBe("m²");
  expect(await cellule(page, "Trémie", "quantite").textContent()).toMatch(/^[-−]3$/);
  await page.getByRole("button", { name: "Détails" }).click();
  await page.getByRole("gridcell").filter({ hasText: "Dallage béton armé" }).click();
  await capturer(page, "metre");

  // Two rows of three values from a spreadsheet: the heights are not used by m².
  await cellule(page, "Salle 1", "longueur").click();
  await page.evaluate(() => navigator.clipboard.writeText("6\t2,5\t9\n4\t1 234,5\t7\n"));
  await page.keyboard.press("Control+V");
  await expect.poll(() => cellule(page, "Salle 2", "largeur").textContent()).toBe("1\u202f234,5");
  expect(await cellule(page, "Salle 1", "longueur").textContent()).toBe("6");
  await expect
    .poll(() => page.locator(".avis-collage").textContent())
    .toBe("2 valeurs collées ignorées : cellules verrouillées, sans objet ou nombres illisibles");
  await page.keyboard.press("Control+Z");
  await expect.poll(() => cellule(page, "Salle 1", "longueur").textContent()).toBe("3,5");
  expect(await cellule(page, "Salle 2", "largeur").textContent()).toBe("3");

  await cellule(page, "Terrassements", "code").click();
  await action(page, "Supprimer");
  const dialogue = page.getByRole("dialog");
  await expect
    .poll(() => dialogue.locator(".dialogue-message").textContent())
    .toBe("« Terrassements » sera supprimé avec tout son contenu : 1 poste, 1 ligne.");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await expect.poll(() => page.getByText("Terrassements").count()).toBe(0);

  await page.reload();
  await expect
    .poll(() => cellule(page, "Dallage béton armé", "quantite").textContent())
    .toContain("55");
  const designations = await page.locator(".cellule-designation bdi").allTextContents();
  expect(designations).toEqual([
    "Gros œuvre",
    "Dallage béton armé",
    "Salle 1",
    "Salle 2",
    "Préau",
    "Trémie",
  ]);

  await page.evaluate(() => {
    localStorage.setItem("korvane.langue", "ar");
  });
  await page.reload();
  await page.getByRole("gridcell").filter({ hasText: "Salle 2" }).first().click();
  await capturer(page, "metre");

  // Right to left, figures and formulas still read left to right and the quantity stays in view.
  const quantite = cellule(page, "Salle 1", "quantite");
  await expect.poll(() => quantite.textContent()).toBe("28");
  expect(await enVue(quantite)).toBe(true);
  expect(await enVue(cellule(page, "Dallage béton armé", "quantite"))).toBe(true);
  expect(await lectureVisuelle(cellule(page, "Salle 1", "formule"))).toBe("2×3.5×4");
  expect(await lectureVisuelle(cellule(page, "Trémie", "formule"))).toBe("−1×2×1.5");
  expect(await lectureVisuelle(cellule(page, "Trémie", "quantite"))).toBe("-3");

  // Text composed through an input method opens the editor with the composed text: Arabic,
  // then a dead key.
  await composer(page, ["ق", "قا", "قاع"], "قاعة");
  const editeur = page.locator(".editeur input");
  await expect.poll(() => editeur.inputValue()).toBe("قاعة");
  await page.keyboard.press("Enter");
  await expect.poll(() => cellule(page, "قاعة", "designation").count()).toBe(1);
  await page.keyboard.press("ArrowUp");
  await composer(page, ["^"], "ê");
  await expect.poll(() => editeur.inputValue()).toBe("ê");
  await page.keyboard.press("Escape");
  expect(await cellule(page, "قاعة", "designation").count()).toBe(1);
  expect(erreurs).toEqual([]);
});
