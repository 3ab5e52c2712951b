// Members in Chromium against the real service: an administrator invites a colleague who joins
// by creating an account and sees the company's projects; a reader sees the read-only status.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { attendreDessin, capturer, ecrireAffaires, MOT_DE_PASSE, pageConnectee } from "./session";

const env = environnementE2e();

const AFFAIRE = { id: "5d0c7e4a-2f61-4a8e-b0c2-000000000001", nom: "Lycée de Bouaké" };

async function nouvellePage(): Promise<Page> {
  const contexte = await env.navigateur.newContext({
    baseURL: env.service.adresse,
    viewport: { width: 1280, height: 800 },
  });
  return contexte.newPage();
}

/** The link the members area shows once after creating an invitation. */
async function inviter(admin: Page, email: string, role: string): Promise<string> {
  await admin.goto("/parametres/equipe");
  await admin.getByPlaceholder("prenom.nom@exemple.ci").fill(email);
  await admin.locator(".formulaire-invitation select").selectOption(role);
  await admin.getByRole("button", { name: "Créer le lien" }).click();
  const lien = admin.locator(".lien-invitation input");
  await lien.waitFor();
  await expect.poll(() => admin.getByPlaceholder("prenom.nom@exemple.ci").inputValue()).toBe("");
  return lien.inputValue();
}

describe("members and invitations", () => {
  it("a colleague invited by link creates an account, joins and sees the company's projects", async () => {
    const { page: admin } = await pageConnectee(env.navigateur, env.service.adresse);
    await admin.goto("/affaires");
    await attendreDessin(admin);
    await ecrireAffaires(admin, [AFFAIRE]);
    // the project reaches the service before the colleague looks
    await expect.poll(() => admin.locator(".compte-synchro").textContent()).toBe("Enregistré");

    const email = `kofi.${Date.now()}@exemple.ci`;
    const lien = await inviter(admin, email, "chiffreur");
    expect(lien).toMatch(new RegExp(`^${env.service.adresse}/invitation/.+`));
    await admin.getByText(email).waitFor();
    await capturer(admin, "equipe-invitation", ".lien-invitation");
    // shown once: the pending list has no link after a reload
    await admin.reload();
    await admin.getByText(email).waitFor();
    expect(await admin.locator(".lien-invitation").count()).toBe(0);

    const collegue = await nouvellePage();
    await collegue.goto(lien);
    await collegue.getByRole("heading", { name: "Rejoindre Bâtiments du Plateau" }).waitFor();
    await capturer(collegue, "invitation", "form");
    await collegue.getByLabel("Nom et prénom").fill("Kofi Mensah");
    await collegue.getByLabel("Mot de passe", { exact: true }).fill(MOT_DE_PASSE);
    await collegue.getByRole("button", { name: "Créer mon compte et rejoindre" }).click();
    await expect.poll(() => new URL(collegue.url()).pathname).toBe("/affaires");
    await collegue.getByText(AFFAIRE.nom).first().waitFor();

    // the same link cannot be used twice
    const autre = await nouvellePage();
    await autre.goto(lien);
    await autre.getByText("Cette invitation a déjà été utilisée.").waitFor();
    expect(await autre.locator("form").count()).toBe(0);

    // the colleague, a `chiffreur`, sees roles as labels and may only leave
    await collegue.goto("/parametres/equipe");
    await collegue.getByText("Kofi Mensah (vous)").waitFor();
    expect(await collegue.getByRole("button", { name: "Quitter l'entreprise" }).count()).toBe(1);
    expect(await collegue.getByRole("button", { name: "Retirer de l'entreprise" }).count()).toBe(0);
    expect(await collegue.locator(".formulaire-invitation").count()).toBe(0);
  });

  it("a conflict's message leads by keyboard to the backup of the user's own version", async () => {
    const { page } = await pageConnectee(env.navigateur, env.service.adresse);
    await page.goto("/affaires");
    await attendreDessin(page);
    await ecrireAffaires(page, [AFFAIRE]);
    await expect.poll(() => page.locator(".compte-synchro").textContent()).toBe("Enregistré");
    // a colleague renames the project on the service, with a session of the same company
    const chemin = `/api/documents/affaire/${AFFAIRE.id}`;
    const lu = (await (await page.request.get("/api/documents")).json()) as {
      documents: { type: string; cle: string; version: number; contenu: object }[];
    };
    const projet = lu.documents.find((d) => d.type === "affaire" && d.cle === AFFAIRE.id);
    if (!projet) throw new Error("projet absent du service");
    const ecrit = await page.request.put(chemin, {
      data: {
        version: projet.version,
        contenu: { ...projet.contenu, nom: "Lycée (collègue)" },
      },
    });
    expect(ecrit.status()).toBe(200);
    // while this browser kept its own unsent rename, found at the next start
    await ecrireAffaires(page, [{ ...AFFAIRE, nom: "Lycée (ma version)" }]);
    await page.getByText("Lycée (collègue)").first().waitFor();

    await page.locator(".compte-bouton").focus();
    await page.keyboard.press("Enter");
    await page
      .getByText("Modifié en même temps ailleurs : la version enregistrée a été reprise (1).", {
        exact: false,
      })
      .waitFor();
    await page.keyboard.press("Tab");
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.textContent))
      .toBe("Voir les sauvegardes de ce navigateur");
    await page.keyboard.press("Enter");
    await expect.poll(() => new URL(page.url()).pathname).toBe("/parametres/donnees");
    expect(new URL(page.url()).hash).toBe("#sauvegardes");
    await page.locator("#sauvegardes").getByText(`conflit affaire|${AFFAIRE.id}`).waitFor();
  });

  it("a reader sees the read-only status, and the areas in Arabic", async () => {
    const { page: admin } = await pageConnectee(env.navigateur, env.service.adresse);
    await admin.goto("/affaires");
    await attendreDessin(admin);
    const lien = await inviter(admin, `lecteur.${Date.now()}@exemple.ci`, "lecteur");
    // signed in with another address: a warning and no way to join
    await admin.goto(lien);
    await admin.getByText("cette invitation est pour une autre adresse.").waitFor();
    expect(await admin.getByRole("button").count()).toBe(0);

    const lecteur = await nouvellePage();
    await lecteur.goto(lien);
    await lecteur.getByLabel("Nom et prénom").fill("Ama Lecteur");
    await lecteur.getByLabel("Mot de passe", { exact: true }).fill(MOT_DE_PASSE);
    await lecteur.getByRole("button", { name: "Créer mon compte et rejoindre" }).click();
    await expect.poll(() => new URL(lecteur.url()).pathname).toBe("/affaires");
    await expect
      .poll(() => lecteur.locator(".compte-synchro").textContent())
      .toBe("Lecture seule : vos modifications ne sont pas enregistrées");
    await lecteur.goto("/parametres/donnees");
    await lecteur
      .getByText("Seul un administrateur de l'entreprise peut modifier ce choix.")
      .waitFor();
    expect(await lecteur.getByRole("checkbox").isDisabled()).toBe(true);

    await admin.evaluate(() => {
      localStorage.setItem("korvane.langue", "ar");
    });
    await admin.goto("/parametres/equipe");
    await admin.locator(".tableau-membres").waitFor();
    await capturer(admin, "equipe", ".tableau-membres");
    await admin.goto("/parametres/donnees");
    await admin.getByRole("checkbox").waitFor();
    await capturer(admin, "donnees", ".carte-rubrique");
  });
});
