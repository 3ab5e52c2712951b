// The projects home in Chromium against the real service: a project created from a trade
// template, found without its accents, shown as cards across a reload, edited and deleted; the
// getting-started card per role.
import type { Page } from "playwright-core";
import { expect, it } from "vitest";
import { nouveauLot, nouveauPoste, nouvelleLigne } from "../takeoff/arbre";
import { RACINE } from "../enregistrements/metre";
import { environnementE2e } from "./environnement";
import {
  attendreDessin,
  capturer,
  ecrireAffaires,
  MOT_DE_PASSE,
  pageConnectee,
  type AffaireEcrite,
  type FenetreEssai,
} from "./session";

const env = environnementE2e();

const NOM = "Lycée moderne d'Abengourou";

/** The first lots of the stored take-off, as "code designation", in code order. */
function lotsEnregistres(page: Page): Promise<string[]> {
  return page.evaluate(async () => {
    const base = await (window as unknown as FenetreEssai).ouvrirBase();
    const morceaux = base.transaction("morceaux").objectStore("morceaux");
    const textes = await new Promise<unknown[]>((resoudre) => {
      const demande = morceaux.getAll(
        IDBKeyRange.bound(["korvane.metre.prototype"], ["korvane.metre.prototype", []]),
      );
      demande.onsuccess = () => {
        resoudre(demande.result);
      };
    });
    base.close();
    const lots = textes.flatMap((texte) => {
      const arbre = JSON.parse(String(texte)) as {
        noeuds?: Record<string, { code: string; designation: string }>;
      };
      return Object.values(arbre.noeuds ?? {});
    });
    return lots
      .map((lot) => `${lot.code} ${lot.designation}`)
      .sort((a, b) => a.localeCompare(b, "fr", { numeric: true }))
      .slice(0, 4);
  });
}

const tuilesDemarrage = (page: Page) => page.locator(".carte-demarrage li");

it("creates, finds, shows as cards, edits and deletes a project", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  await page.goto("/affaires");
  await expect.poll(() => tuilesDemarrage(page).count()).toBe(5);
  await capturer(page, "affaires-vide");

  await page.getByRole("button", { name: "Nouvelle affaire" }).first().click();
  const formulaire = page.getByRole("dialog", { name: "Nouvelle affaire" });
  await formulaire.getByRole("button", { name: "Créer l'affaire" }).click();
  await expect
    .poll(() => formulaire.getByRole("alert").first().textContent())
    .toBe("Donnez un nom à l'affaire.");
  await formulaire.getByLabel("Nom de l'affaire").fill(NOM);
  await formulaire.getByLabel("Client").fill("Ministère de l'Éducation");
  await formulaire.getByLabel("Pays du chantier").selectOption("CM");
  expect(await formulaire.getByLabel("Devise").inputValue()).toBe("XAF");
  await formulaire.getByLabel("Pays du chantier").selectOption("CI");
  await capturer(page, "affaires-formulaire");
  // a double submit creates one project
  await formulaire.getByRole("button", { name: "Créer l'affaire" }).dblclick();
  await page.waitForURL(/\/affaires\/[^/]+\/metre$/);
  await expect
    .poll(() => lotsEnregistres(page))
    .toEqual([
      "0 Installation de chantier et généralités",
      "1 Assainissement et VRD",
      "2 Terrassement, gros œuvre, maçonnerie",
      "2.1 Fondations",
    ]);

  await page.goto("/affaires");
  await attendreDessin(page, ".tableau-affaires");
  expect(await page.locator(".tableau-affaires tbody tr").count()).toBe(1);
  const recherche = page.getByRole("searchbox");
  await recherche.fill("lycee MODERNE");
  await expect.poll(() => page.getByRole("link", { name: NOM }).count()).toBe(1);
  await recherche.fill("hopital");
  await expect
    .poll(() => page.getByText("Aucune affaire ne correspond à la recherche.").count())
    .toBe(1);
  await recherche.fill("");

  await page.getByRole("button", { name: "Cartes" }).click();
  await page.reload();
  await attendreDessin(page, ".carte-affaire");
  expect(await page.getByRole("button", { name: "Cartes" }).getAttribute("aria-pressed")).toBe(
    "true",
  );
  await capturer(page, "affaires-cartes");
  await page.getByRole("button", { name: "Liste" }).click();
  await page.reload();
  await attendreDessin(page, ".tableau-affaires");
  await capturer(page, "affaires-liste");

  await page.getByRole("row", { name: new RegExp(NOM) }).hover();
  await page.getByRole("button", { name: `Modifier : ${NOM}` }).click();
  const edition = page.getByRole("dialog", { name: "Modifier l'affaire" });
  await edition.getByLabel("Client").fill("Conseil régional de l'Indénié");
  await edition.getByRole("button", { name: "Enregistrer" }).click();
  await expect
    .poll(() => page.getByRole("cell", { name: "Conseil régional de l'Indénié" }).count())
    .toBe(1);

  await page.goto("/parametres/modeles");
  await page.getByLabel("Affaire de départ").selectOption({ label: NOM });
  await page.getByLabel("Nom du modèle").fill("Lycée type");
  await page.getByRole("button", { name: "Enregistrer le modèle" }).click();
  await expect
    .poll(() => page.locator(".liste-modeles li").textContent())
    .toContain("Lots : 22 · postes : 0");
  await page.getByRole("link", { name: "Affaires et devis" }).click();
  await page.getByRole("button", { name: "Nouvelle affaire" }).first().click();
  const avecModele = page.getByRole("dialog", { name: "Nouvelle affaire" });
  expect(
    await avecModele.getByRole("group", { name: "Modèles de l'entreprise" }).textContent(),
  ).toContain("Lycée type");
  await avecModele.getByRole("button", { name: "Annuler" }).click();

  await page.getByRole("row", { name: new RegExp(NOM) }).hover();
  await page.getByRole("button", { name: `Supprimer : ${NOM}` }).click();
  const confirmation = page.getByRole("dialog", { name: "Supprimer cette affaire ?" });
  expect(await confirmation.textContent()).toContain(`« ${NOM} » sera supprimée.`);
  expect(await confirmation.textContent()).toContain("Cette action est définitive.");
  await confirmation.getByRole("button", { name: "Supprimer" }).click();
  await expect.poll(() => page.getByText("Aucune affaire pour l'instant").count()).toBe(1);
  expect(erreurs).toEqual([]);
});

it("shows four getting-started steps to an estimator", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const invitation = await page.context().request.post("/api/invitations", {
    data: { email: `koffi.${Date.now()}@exemple.ci`, role: "chiffreur" },
  });
  const { jeton } = (await invitation.json()) as { jeton: string };
  const contexte = await env.navigateur.newContext({ baseURL: env.service.adresse });
  await contexte.addInitScript(() => {
    localStorage.setItem("korvane.langue", "fr");
  });
  const acceptation = await contexte.request.post(`/api/invitations/${jeton}/accepter`, {
    data: { nom: "Koffi Yao", motDePasse: MOT_DE_PASSE },
  });
  expect(acceptation.ok()).toBe(true);
  const chiffreur = await contexte.newPage();
  await chiffreur.goto("/affaires");
  await expect.poll(() => tuilesDemarrage(chiffreur).count()).toBe(4);
  await capturer(chiffreur, "affaires-chiffreur", ".carte-demarrage");
});

it("draws the home in Arabic", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse, "ar");
  await page.goto("/affaires");
  await page.getByRole("button", { name: "مشروع جديد" }).first().click();
  const formulaire = page.getByRole("dialog");
  await formulaire.getByRole("textbox").first().fill("مدرسة أبيدجان");
  await capturer(page, "affaires-formulaire", "dialog[open]");
  await formulaire.getByRole("button", { name: "إنشاء المشروع" }).click();
  await page.waitForURL(/\/metre$/);
  await page.goto("/affaires");
  await capturer(page, "affaires-liste", ".tableau-affaires");
});

/** The calendar date so many days from today. */
const dansJours = (jours: number) =>
  new Date(Date.now() + jours * 86_400_000).toISOString().slice(0, 10);

/** A draft with an empty site-installation lot and three items: one priced, one without
 * quantity nor price, one priced whose line fills a length that its unit does not use. */
function affaireAVerifier(nom: string): AffaireEcrite {
  const poste = (id: string, code: string, designation: string, unite: string, quantite = "") => ({
    ...nouveauPoste(id, "lot", code),
    designation,
    unite,
    quantiteSaisie: quantite,
  });
  const prix = (debourse: string) => ({
    source: "direct",
    ouvrageId: null,
    composition: null,
    empreinteOrigine: null,
    debourse,
    benefice: "",
  });
  return {
    id: crypto.randomUUID(),
    nom,
    client: "Ville de Yamoussoukro",
    dateLimiteRemise: dansJours(3),
    metre: {
      noeuds: {
        installation: {
          ...nouveauLot("installation", RACINE, "0"),
          designation: "Installation de chantier",
          installation: true,
        },
        lot: { ...nouveauLot("lot", RACINE, "1"), designation: "Gros œuvre" },
        beton: poste("beton", "1.1", "Béton de propreté", "m3", "12.5"),
        fouilles: poste("fouilles", "1.2", "Fouilles en rigole", "m3"),
        regards: poste("regards", "1.3", "Regards de visite", "u"),
        ligne: { ...nouvelleLigne("ligne", "regards"), nombre: "4", longueur: "1.2" },
      },
      enfants: {
        [RACINE]: ["installation", "lot"],
        lot: ["beton", "fouilles", "regards"],
        regards: ["ligne"],
      },
    },
    prix: {
      k: {},
      kParNature: {},
      beneficeLots: {},
      postes: { beton: prix("85000"), regards: prix("145000") },
    },
  };
}

it("counts the items to review in the project menu, also when it is collapsed", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse);
  const affaire = affaireAVerifier("Marché central de Yamoussoukro");
  await page.goto("/affaires");
  await ecrireAffaires(page, [
    affaire,
    { id: crypto.randomUUID(), nom: "Dispensaire de Bouaké", dateLimiteRemise: dansJours(-2) },
  ]);
  await capturer(page, "affaires-montants", ".montant-affaire");
  await page.goto(`/affaires/${affaire.id}/apercu`);
  const menu = page.getByRole("navigation", { name: "Affaire", exact: true });
  const metre = menu.getByRole("link", { name: "Métré · 2 points à vérifier" });
  expect(await metre.textContent()).toBe("Métré2");
  // the item without quantity has no price either
  expect(await menu.getByRole("link", { name: "Chiffrage · 1 point à vérifier" }).count()).toBe(1);
  await capturer(page, "apercu-alertes", ".points-apercu");
  await page.getByRole("button", { name: "Replier le menu" }).click();
  await menu.locator(".nav-point").first().waitFor();
  expect(await metre.count()).toBe(1);
  await capturer(page, "menu-replie-alertes");
});

it("draws the overview with its alerts in Arabic", async () => {
  const { page } = await pageConnectee(env.navigateur, env.service.adresse, "ar");
  const affaire = affaireAVerifier("السوق المركزي");
  await page.goto("/affaires");
  await ecrireAffaires(page, [
    affaire,
    { id: crypto.randomUUID(), nom: "مستوصف بواكي", dateLimiteRemise: dansJours(-2) },
  ]);
  await capturer(page, "affaires-montants", ".montant-affaire");
  await page.getByRole("button", { name: "بطاقات", exact: true }).click();
  await capturer(page, "affaires-cartes", ".carte-affaire");
  await page.goto(`/affaires/${affaire.id}/apercu`);
  await capturer(page, "apercu-alertes", ".points-apercu");
});
