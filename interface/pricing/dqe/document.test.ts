import type { TFunction } from "i18next";
import { beforeAll, describe, expect, it } from "vitest";
import { PARAMETRES_DEFAUT } from "../../enregistrements/parametres";
import { creerTraduction } from "../../commun/i18n/traduction";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { DocumentDqe } from "../../valeurs/chiffrage";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { coordonnees } from "../../commun/coordonnees";
import { enteteDqe, mentionsPoste, phraseMontant, type LignePoste } from "./document";
import { etatDqe } from "./lignes";

let noyau: FonctionsNoyau;
let t: TFunction;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
  t = (await creerTraduction("fr")).t;
});

describe("amount in words", () => {
  it.each([
    [
      "1250000",
      "XOF",
      "fr",
      "Arrêté le présent devis à la somme de un million deux cent cinquante mille francs CFA.",
    ],
    ["2000000", "XOF", "fr", "Arrêté le présent devis à la somme de deux millions de francs CFA."],
    [
      "1234.56",
      "EUR",
      "fr",
      "Arrêté le présent devis à la somme de mille deux cent trente-quatre euros et cinquante-six centimes.",
    ],
    [
      "1234",
      "EUR",
      "fr",
      "Arrêté le présent devis à la somme de mille deux cent trente-quatre euros.",
    ],
    [
      "1234.56",
      "EUR",
      "en",
      "This quote amounts to one thousand two hundred thirty-four euros and fifty-six cents.",
    ],
    ["12", "CHF", "fr", "Arrêté le présent devis à la somme de douze CHF."],
    ["12", "XOF", "ar", null],
    ["-5", "XOF", "fr", null],
  ])("%s %s in %s", (montant, devise, langue, attendu) => {
    expect(phraseMontant(noyau, t, montant, devise, langue as "fr" | "en" | "ar")).toBe(attendu);
  });
});

describe("document header", () => {
  const entreprise = {
    ...PARAMETRES_DEFAUT.entreprise,
    nom: "Bâtir SA",
    adresse: " Plateau, Abidjan ",
    telephone: "",
    email: "contact@batir.ci",
    identifiants: { RCCM: "CI-ABJ-2020-B-1", NCC: " " },
    identifiantFiscal: "ignoré",
  };

  it("lists the pack's filled identifiers after the address, or the tax number without a pack", () => {
    expect(coordonnees(entreprise)).toBe(
      "Plateau, Abidjan · contact@batir.ci · RCCM : CI-ABJ-2020-B-1",
    );
    expect(coordonnees({ ...entreprise, pays: "GH", identifiantFiscal: "GH-77" })).toBe(
      "Plateau, Abidjan · contact@batir.ci · GH-77",
    );
  });

  it("takes the family from the project's country", () => {
    const entete = (pays: string) =>
      enteteDqe(
        { nom: "Lycée", client: null, pays },
        { ...PARAMETRES_DEFAUT, entreprise },
        "EUR",
        "fr",
        new Date("2026-12-17T10:00:00Z"),
      );
    expect(entete("FR")).toMatchObject({ famille: "dpgf", client: "", devise: "EUR" });
    expect(entete("CI").famille).toBe("dqe");
    expect(entete("").famille).toBe("dqe");
    expect(entete("FR").date).toBe("17 déc. 2026");
  });
});

const poste = (id: string, champs: Partial<LignePoste>): LignePoste => ({
  genre: "poste",
  id,
  profondeur: 1,
  code: id,
  designation: id,
  unite: "m2",
  prestation: "fourni_pose",
  natureQuantite: "presumee",
  quantite: "1",
  pu: "10",
  montant: "10",
  ...champs,
});

it("writes an item's mentions in lower case", () => {
  expect(mentionsPoste(poste("a", {}), t)).toBe("");
  expect(mentionsPoste(poste("a", { prestation: "pose", natureQuantite: "forfaitaire" }), t)).toBe(
    "pose seule · forfaitaire (qf)",
  );
});

it("counts the items of each lot at any depth and why amounts are missing", () => {
  const lot = (id: string, profondeur: number) =>
    ({ genre: "lot", id, profondeur, code: id, designation: id }) as const;
  const sousTotal = (id: string, profondeur: number) =>
    ({ ...lot(id, profondeur), genre: "sousTotal", montant: "0", incomplets: 0 }) as const;
  const document = {
    lignes: [
      lot("L", 0),
      poste("a", { quantite: "0", montant: "0" }),
      lot("S", 1),
      poste("b", { pu: null, montant: null }),
      poste("c", { quantite: null, pu: null, montant: null }),
      sousTotal("S", 1),
      sousTotal("L", 0),
      poste("d", {}),
    ],
  } as unknown as DocumentDqe;
  const etat = etatDqe(document);
  expect(etat).toMatchObject({
    postes: 4,
    sansMontant: 2,
    sansPrix: 2,
    sansQuantite: 1,
    quantitesNulles: 1,
  });
  expect(Object.fromEntries(etat.postesParLot)).toEqual({ L: 3, S: 2 });
});
