// The frame in Chromium against the real service: start-up, sign-in, routes, tabs, language and
// the error screen.
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { environnementE2e } from "./environnement";
import { capturer, ecrireAffaires, MOT_DE_PASSE, pageConnectee } from "./session";

const env = environnementE2e();

const chemin = (page: Page) => new URL(page.url()).pathname + new URL(page.url()).search;
const attendreChemin = (page: Page, attendu: string) =>
  expect.poll(() => chemin(page)).toBe(attendu);

const A = {
  id: "0b7f5a52-1c1e-4f0e-9d1a-000000000001",
  nom: "Lycée de Bouaké",
  client: "Ministère de l'Éducation",
};
const B = { id: "0b7f5a52-1c1e-4f0e-9d1a-000000000002", nom: "Route Korhogo – Ferkessédougou" };
const C = {
  id: "0b7f5a52-1c1e-4f0e-9d1a-000000000003",
  nom: "Château d'eau de Daloa",
  statut: "remise",
};

describe("sign-in and registration", () => {
  it("a new user registers and lands on the projects list", async () => {
    const contexte = await env.navigateur.newContext({ baseURL: env.service.adresse });
    const page = await contexte.newPage();
    await page.goto("/inscription");
    await page.getByLabel("Nom et prénom").fill("Kouadio Yao");
    await page.getByLabel("Adresse électronique").fill(`kouadio.${Date.now()}@exemple.ci`);
    await page.getByLabel("Mot de passe", { exact: true }).fill("court");
    await page.getByLabel("Entreprise").fill("Génie Civil de l'Ouest");
    await page.getByRole("button", { name: "Créer le compte" }).click();
    await expect
      .poll(() => page.getByRole("alert").textContent())
      .toBe("Le mot de passe doit compter 10 caractères au moins.");
    await page.getByLabel("Mot de passe", { exact: true }).fill(MOT_DE_PASSE);
    await page.getByRole("button", { name: "Créer le compte" }).click();
    await attendreChemin(page, "/affaires");
    await expect
      .poll(() => page.getByRole("heading", { level: 1 }).textContent())
      .toBe("Affaires et devis");
    await expect.poll(() => page.locator(".compte-nom").textContent()).toBe("Kouadio Yao");
    await contexte.close();
  });

  it("a signed-out visit to a deep link goes to sign-in and comes back after it", async () => {
    const { page, utilisateur } = await pageConnectee(env.navigateur, env.service.adresse);
    await page.context().clearCookies();
    await page.goto("/parametres/equipe");
    await attendreChemin(page, "/connexion?retour=%2Fparametres%2Fequipe");
    await page.getByLabel("Adresse électronique").fill(utilisateur.email);
    await page.getByLabel("Mot de passe", { exact: true }).fill("pas le bon");
    await page.getByRole("button", { name: "Se connecter" }).click();
    await expect
      .poll(() => page.getByRole("alert").textContent())
      .toBe("Adresse ou mot de passe incorrect.");
    await page.getByLabel("Mot de passe", { exact: true }).fill(MOT_DE_PASSE);
    await page.getByRole("button", { name: "Se connecter" }).click();
    await attendreChemin(page, "/parametres/equipe");
    await page.context().close();
  });
});

describe("signing out", () => {
  it("ends on the sign-in form with the tabs closed; signing in again reloads from the service", async () => {
    const { page, utilisateur } = await pageConnectee(env.navigateur, env.service.adresse);
    await page.goto("/affaires");
    await ecrireAffaires(page, [A]);
    await page.getByRole("link", { name: A.nom }).click();
    await expect.poll(() => page.locator(".onglet-titre").count()).toBe(1);
    await page.locator(".compte-bouton").click();
    await page.getByRole("menuitem", { name: "Se déconnecter" }).click();
    await attendreChemin(page, "/connexion");
    await page.getByLabel("Adresse électronique").fill(utilisateur.email);
    await page.getByLabel("Mot de passe", { exact: true }).fill(MOT_DE_PASSE);
    await page.getByRole("button", { name: "Se connecter" }).click();
    await attendreChemin(page, "/affaires");
    // the project was saved for the company before the sign-out emptied this device
    await page.getByRole("link", { name: A.nom }).waitFor();
    expect(await page.locator(".onglet-titre").count()).toBe(0);
    await page.context().close();
  });
});

describe("routes", () => {
  it.each(["/parametres/", "/parametres", "/parametres/inconnue"])(
    "%s lands on /parametres/entreprise",
    async (depart) => {
      const { page } = await pageConnectee(env.navigateur, env.service.adresse);
      await page.goto(depart);
      await attendreChemin(page, "/parametres/entreprise");
      await expect.poll(() => page.locator(".avis").count()).toBe(0);
      await page.context().close();
    },
  );

  it("a section outside the list lands on the same project's overview", async () => {
    const { page } = await pageConnectee(env.navigateur, env.service.adresse);
    await page.goto("/affaires");
    await ecrireAffaires(page, [A]);
    await page.goto(`/affaires/${A.id}/inconnue`);
    await attendreChemin(page, `/affaires/${A.id}/apercu`);
    await expect.poll(() => page.getByRole("heading", { level: 1 }).textContent()).toBe(A.nom);
    await page.goto("/affaires/pas-un-projet");
    await expect
      .poll(() => page.getByRole("heading", { level: 1 }).textContent())
      .toBe("Affaire introuvable.");
    await page.context().close();
  });
});

describe("tabs", () => {
  it("closing the shown tab goes to its neighbour, then to the projects list", async () => {
    const { page } = await pageConnectee(env.navigateur, env.service.adresse);
    await page.goto("/affaires");
    await ecrireAffaires(page, [A, B, C]);
    for (const affaire of [A, B, C]) {
      await page.getByRole("tab", { name: "Accueil" }).click();
      await page.getByRole("link", { name: affaire.nom }).click();
      await page.locator(".menu-affaire").getByRole("link", { name: "Métré" }).click();
      await attendreChemin(page, `/affaires/${affaire.id}/metre`);
    }
    const onglets = page.locator(".barre-onglets .onglet-titre");
    await expect.poll(() => onglets.allTextContents()).toEqual([A.nom, B.nom, C.nom]);
    await capturer(page, "onglets");

    // A tab that is not shown closes without moving.
    await page.locator(".onglet", { hasText: A.nom }).getByRole("button").click();
    await attendreChemin(page, `/affaires/${C.id}/metre`);
    // The shown last tab gives way to the one before it, on its remembered section.
    await page.locator(".onglet", { hasText: C.nom }).getByRole("button").click();
    await attendreChemin(page, `/affaires/${B.id}/metre`);
    await page.locator(".onglet", { hasText: B.nom }).getByRole("button").click();
    await attendreChemin(page, "/affaires");
    await expect.poll(() => onglets.count()).toBe(0);
    await page.context().close();
  });
});

describe("lifecycle", () => {
  it("asks before an action, then shows the banner with the way back to the study", async () => {
    const { page } = await pageConnectee(env.navigateur, env.service.adresse);
    await page.goto("/affaires");
    await ecrireAffaires(page, [A]);
    await page.getByRole("link", { name: A.nom }).click();
    const autres = page.getByRole("button", { name: "Autres actions" });
    const dialogue = page.getByRole("dialog");

    await autres.click();
    await page.getByRole("menuitem", { name: /Abandonner/ }).click();
    await expect
      .poll(() => dialogue.getByRole("heading").textContent())
      .toBe("Abandonner cette affaire ?");
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.textContent))
      .toBe("Annuler");
    await page.keyboard.press("Escape");
    await expect.poll(() => dialogue.count()).toBe(0);
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label")))
      .toBe("Autres actions");
    await expect
      .poll(() => page.locator(".entete-affaire .badge-statut").textContent())
      .toBe("Brouillon");

    await autres.click();
    await page.getByRole("menuitem", { name: /Abandonner/ }).click();
    await dialogue.getByRole("button", { name: "Abandonner" }).click();
    await expect
      .poll(() => page.locator(".entete-affaire .badge-statut").textContent())
      .toBe("Abandonnée");
    await expect
      .poll(() => page.locator(".bandeau-statut").textContent())
      .toMatch(/^Abandonnée le .+Affaire classée, consultable seulement\.Rouvrir l'étude$/);

    await page.locator(".bandeau-statut").getByRole("button", { name: "Rouvrir l'étude" }).click();
    await dialogue.getByRole("button", { name: "Rouvrir l'étude" }).click();
    await expect
      .poll(() => page.locator(".entete-affaire .badge-statut").textContent())
      .toBe("Brouillon");
    await expect.poll(() => page.locator(".bandeau-statut").count()).toBe(0);
    await page.context().close();
  });
});

describe("language", () => {
  it("Arabic turns the page right to left at once and is kept", async () => {
    const { page } = await pageConnectee(env.navigateur, env.service.adresse);
    await page.goto("/affaires");
    await page.locator(".compte-bouton").click();
    await page.getByRole("menuitemradio", { name: "العربية" }).click();
    await expect
      .poll(() =>
        page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]),
      )
      .toEqual(["ar", "rtl"]);
    await expect
      .poll(() => page.getByRole("heading", { level: 1 }).textContent())
      .toBe("المشاريع والعروض");
    const navigation = await page.locator(".navigation").boundingBox();
    expect(navigation?.x).toBeGreaterThan(600);
    await page.reload();
    await expect.poll(() => page.evaluate(() => document.documentElement.dir)).toBe("rtl");
    await page.context().close();
  });
});

/** From the next page load, drawing a project's overview fails: its date formatter throws. The
 * records themselves are read at the door of their stores, so a bad record no longer can. */
async function faireEchouerApercu(page: Page): Promise<void> {
  await page.addInitScript(() => {
    Intl.DateTimeFormat = new Proxy(Intl.DateTimeFormat, {
      construct(cible, args: ConstructorParameters<typeof Intl.DateTimeFormat>) {
        if (location.pathname.endsWith("/apercu")) throw new Error("vue en échec (essai)");
        return Reflect.construct<typeof args, Intl.DateTimeFormat>(cible, args);
      },
    });
  });
}

describe("error screen", () => {
  it("a view that fails shows the in-window error screen while the navigation keeps working", async () => {
    const { page } = await pageConnectee(env.navigateur, env.service.adresse);
    const erreurs: string[] = [];
    page.on("pageerror", (erreur) => erreurs.push(erreur.message));
    await page.goto("/affaires");
    await ecrireAffaires(page, [A]);
    await faireEchouerApercu(page);
    await page.goto(`/affaires/${A.id}/apercu`);
    const ecran = page.locator("main .ecran-erreur");
    await expect
      .poll(() => ecran.getByRole("heading").textContent())
      .toBe("Un problème est survenu sur cet écran");
    await page.getByRole("link", { name: "Paramètres" }).click();
    await attendreChemin(page, "/parametres/entreprise");
    await expect.poll(() => ecran.count()).toBe(0);
    expect(erreurs).toEqual([]);
    await page.context().close();
  });
});

describe.each(["fr", "en", "ar"] as const)("screens in %s", (langue) => {
  it("are captured for review", async () => {
    const anonyme = await env.navigateur.newContext({
      baseURL: env.service.adresse,
      locale: langue,
    });
    const accueil = await anonyme.newPage();
    await accueil.goto("/connexion");
    await accueil.waitForSelector("form");
    await accueil.evaluate((code) => {
      localStorage.setItem("korvane.langue", code);
    }, langue);
    for (const ecran of ["connexion", "inscription"]) {
      await accueil.goto(`/${ecran}`);
      await capturer(accueil, ecran, "form");
    }
    await anonyme.close();

    const { page } = await pageConnectee(env.navigateur, env.service.adresse, langue);
    await page.goto("/affaires");
    await capturer(page, "affaires-vide", ".etat-vide");
    await ecrireAffaires(page, [A, B, C]);
    await capturer(page, "affaires", ".tableau");
    await page.goto(`/affaires/${C.id}/apercu`);
    await capturer(page, "affaire-remise", ".bandeau-statut");
    await page.locator(".onglet-accueil").click();
    await page.getByRole("link", { name: A.nom }).click();
    await page.locator(".menu-affaire a").nth(1).click();
    await capturer(page, "affaire", ".metre");
    await page.locator(".actions-cycle [aria-haspopup]").click();
    await page.locator(".actions-cycle .menu-entree").first().click();
    await capturer(page, "confirmation", "dialog[open]");
    await page.keyboard.press("Escape");
    await page.locator(".compte-bouton").click();
    await capturer(page, "menu-compte", ".menu");
    await page.keyboard.press("Escape");
    await page.keyboard.press("Control+b");
    await capturer(page, "menu-replie");
    await page.keyboard.press("Control+b");
    await page.locator('.nav-principale a[href="/parametres"]').click();
    await capturer(page, "parametres", ".parametres-contenu h2");
    await page.locator(".rubrique-lien").nth(2).click();
    await capturer(page, "parametres-equipe", ".parametres-contenu h2");
    await faireEchouerApercu(page);
    await page.goto(`/affaires/${A.id}/apercu`);
    await capturer(page, "erreur", ".ecran-erreur");
    await page.context().close();
  });
});
