import { describe, expect, it } from "vitest";
import { creerTraduction } from "../../commun/i18n/traduction";
import { messageErreurCompte } from "./codeErreur";
import { destinationApresConnexion } from "./retour";

describe("where sign-in leads", () => {
  it.each([
    ["/affaires/x/metre?vue=1", "/affaires/x/metre?vue=1"],
    ["/parametres/equipe", "/parametres/equipe"],
    ["//evil.example/affaires", "/affaires"],
    ["/\\evil.example", "/affaires"],
    ["https://evil.example/", "/affaires"],
    ["javascript:alert(1)", "/affaires"],
    ["affaires", "/affaires"],
    [undefined, "/affaires"],
  ])("retour %j goes to %j", (retour, attendu) => {
    expect(destinationApresConnexion(retour)).toBe(attendu);
  });
});

describe("sign-in error messages", () => {
  it.each([
    [{ code: "demande_invalide", champ: "email" }, "Adresse électronique invalide."],
    [
      { code: "demande_invalide", champ: "organisation.nom" },
      "Renseignez votre nom et celui de l'entreprise.",
    ],
    [{ code: "email_pris" }, "Un compte existe déjà avec cette adresse : connectez-vous."],
    [{ code: "mot_de_passe_court" }, "Le mot de passe doit compter 10 caractères au moins."],
    [{ code: "code_sans_message" }, "Erreur inattendue. Réessayez."],
    [{ code: "demande_invalide", champ: "inconnu" }, "Erreur inattendue. Réessayez."],
    [new TypeError("fetch"), "Erreur inattendue. Réessayez."],
  ])("%j reads %j", async (erreur, attendu) => {
    const { t } = await creerTraduction("fr");
    expect(messageErreurCompte(t, erreur)).toBe(attendu);
  });
});
