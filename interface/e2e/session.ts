// Helpers of the interface's end-to-end tests: a signed-in browser page, projects written into
// the page's local storage as an earlier run would have left them, and screenshots.
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Browser, Page } from "playwright-core";
import { dossierCaptures } from "./environnement";

export const MOT_DE_PASSE = "mot-de-passe-solide";

/** What the pages of these tests offer besides the application. */
export interface FenetreEssai {
  /** The application's database, once start-up has created it. */
  ouvrirBase(): Promise<IDBDatabase>;
}

function installerOuvertureBase() {
  (window as unknown as FenetreEssai).ouvrirBase = () =>
    new Promise((resoudre, rejeter) => {
      const demande = indexedDB.open("korvane");
      demande.onsuccess = () => {
        resoudre(demande.result);
      };
      demande.onerror = () => {
        rejeter(new Error("IndexedDB"));
      };
    });
}

let compteur = 0;

export interface Utilisateur {
  nom: string;
  email: string;
}

/** A new user with a new company, created through the service; the page's context holds the
 * session cookie. */
export async function pageConnectee(
  navigateur: Browser,
  adresse: string,
  langue: "fr" | "en" | "ar" = "fr",
): Promise<{ page: Page; utilisateur: Utilisateur }> {
  const contexte = await navigateur.newContext({
    baseURL: adresse,
    viewport: { width: 1280, height: 800 },
  });
  await contexte.addInitScript(installerOuvertureBase);
  await contexte.addInitScript((code) => {
    if (localStorage.getItem("korvane.langue") === null)
      localStorage.setItem("korvane.langue", code);
  }, langue);
  compteur += 1;
  const utilisateur = { nom: "Awa Koné", email: `awa.${Date.now()}.${compteur}@exemple.ci` };
  const reponse = await contexte.request.post("/api/auth/inscription", {
    data: {
      ...utilisateur,
      motDePasse: MOT_DE_PASSE,
      organisation: { nom: "Bâtiments du Plateau", pays: "CI", devise: "XOF" },
    },
  });
  if (!reponse.ok()) throw new Error(`inscription refusée : ${reponse.status()}`);
  return { page: await contexte.newPage(), utilisateur };
}

export interface AffaireEcrite {
  id: string;
  nom: string;
  client?: string | null;
  statut?: string;
  dateLimiteRemise?: string | null;
  /** Omitted to write a record whose history is missing. */
  historique?: null;
  /** The project's take-off tree and pricing record, written into their stores. */
  metre?: unknown;
  prix?: unknown;
}

/** Writes projects into the page's IndexedDB, then reloads so that start-up reads them. */
export async function ecrireAffaires(page: Page, affaires: AffaireEcrite[]): Promise<void> {
  const date = new Date().toISOString();
  const enregistrements = affaires.map((affaire) => ({
    client: null,
    statut: "brouillon",
    pays: "CI",
    devise: "XOF",
    dateLimiteRemise: null,
    totalHt: null,
    modifieLe: date,
    historique: [{ statut: affaire.statut ?? "brouillon", date }],
    ...affaire,
  }));
  // start-up creates the database; opening it earlier would create it empty
  await attendreDessin(page);
  await page.evaluate(async (liste) => {
    const base = await (window as unknown as FenetreEssai).ouvrirBase();
    const cle = "korvane.affaires.prototype";
    const transaction = base.transaction(["textes", "morceaux"], "readwrite");
    const enveloppe = { state: { ordre: liste.map((affaire) => affaire.id) }, version: 0 };
    transaction.objectStore("textes").put(JSON.stringify(enveloppe), cle);
    const morceaux = transaction.objectStore("morceaux");
    for (const { metre, prix, ...affaire } of liste) {
      morceaux.put(JSON.stringify(affaire), [cle, "affaires", affaire.id]);
      if (metre)
        morceaux.put(JSON.stringify(metre), ["korvane.metre.prototype", "metres", affaire.id]);
      if (prix)
        morceaux.put(JSON.stringify(prix), ["korvane.prix.prototype", "projets", affaire.id]);
    }
    await new Promise((resoudre) => {
      transaction.oncomplete = resoudre;
    });
    base.close();
  }, enregistrements);
  await page.reload();
  await attendreDessin(page);
}

/** The page once start-up has drawn it (start-up waits for the storage and the core). */
export async function attendreDessin(page: Page, selecteur = "#root > *"): Promise<void> {
  await page.waitForSelector(selecteur);
  await page.evaluate(() => document.fonts.ready);
}

export async function capturer(page: Page, nom: string, selecteur?: string): Promise<void> {
  await attendreDessin(page, selecteur);
  mkdirSync(dossierCaptures, { recursive: true });
  const langue = await page.evaluate(() => document.documentElement.lang);
  await page.screenshot({ path: join(dossierCaptures, `${nom}-${langue}.png`) });
}
