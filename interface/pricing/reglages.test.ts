import { beforeAll, describe, expect, it } from "vitest";
import { PARAMETRES_DEFAUT } from "../enregistrements/parametres";
import type { EtatRessources } from "../enregistrements/ressources";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import {
  beneficePourKVise,
  choisirPays,
  lireChampNombre,
  lireDevise,
  memesPourcents,
  reconstruireEquipes,
  tauxFraisGeneraux,
} from "./reglages";

let noyau: FonctionsNoyau;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
});

describe("number fields", () => {
  it.each([
    ["12,5", "positif", { valeur: "12.5" }],
    ["", "positif", { valeur: "" }],
    ["-1", "positif", { erreur: "parametres.erreurs.positif" }],
    ["-5", "libre", { valeur: "-5" }],
    ["abc", "libre", { erreur: "parametres.erreurs.nombre" }],
    ["7,5", "strictementPositif", { valeur: "7.5" }],
    ["0", "strictementPositif", { erreur: "parametres.erreurs.heures" }],
    ["", "strictementPositif", { erreur: "parametres.erreurs.heures" }],
  ] as const)("%j as %s reads %j", (texte, regle, attendu) => {
    expect(lireChampNombre(texte, regle, noyau)).toEqual(attendu);
  });
});

describe("country and currency", () => {
  it("Cameroon brings XAF and 19.25 %; Ghana, without pack, its currency and the VAT kept", () => {
    const cameroun = choisirPays(PARAMETRES_DEFAUT, "CM");
    expect([cameroun.entreprise.pays, cameroun.devise, cameroun.tva]).toEqual([
      "CM",
      "XAF",
      "19.25",
    ]);
    const ghana = choisirPays(cameroun, "GH");
    expect([ghana.entreprise.pays, ghana.devise, ghana.tva]).toEqual(["GH", "GHS", "19.25"]);
  });

  it.each([
    ["eur", "EUR"],
    [" xaf ", "XAF"],
    ["EU", null],
    ["EURO", null],
    ["€UR", null],
  ])("currency %j reads %j", (texte, attendu) => {
    expect(lireDevise(texte)).toBe(attendu);
  });
});

describe("overheads from the accounts", () => {
  it.each([
    ["30000000", "250000000", "12"],
    ["1", "3", "33.33"],
    ["1", "0", null],
    ["", "250000000", null],
    ["-5", "100", null],
  ])("%s over a turnover of %s gives %j", (frais, ca, taux) => {
    expect(tauxFraisGeneraux({ fraisGenerauxAnnuels: frais, caPrevu: ca }, noyau)).toBe(taux);
  });

  it("compares the rate with the stored overheads as decimals, empty counting 0", () => {
    expect(memesPourcents("12", "12.00", noyau)).toBe(true);
    expect(memesPourcents("0", "", noyau)).toBe(true);
    expect(memesPourcents("12", "12.5", noyau)).toBe(false);
  });
});

it.each([
  ["1,36", "4.1176"],
  ["0", null],
  ["abc", null],
])("target K %j needs a profit of %j %%", (k, benefice) => {
  expect(beneficePourKVise(k, PARAMETRES_DEFAUT.k, noyau)).toBe(benefice);
});

it("rebuilds the crew lines of the assemblies that have a crew, for the new day", () => {
  const etat = {
    ressources: {
      manoeuvre: {
        id: "manoeuvre",
        code: "MO-001",
        designation: "Manœuvre",
        unite: "j",
        nature: "main_oeuvre",
      },
    },
    ordreRessources: ["manoeuvre"],
    bibliotheques: {},
    ordreBibliotheques: [],
    ouvrages: {
      sans: { id: "sans", code: "OUV-001", designation: "Sans équipe", unite: "m²", lignes: [] },
      avec: {
        id: "avec",
        code: "OUV-002",
        designation: "Avec équipe",
        unite: "m²",
        lignes: [],
        rendement: "3",
        equipe: [{ id: "m1", ressourceId: "manoeuvre", nombre: "3" }],
      },
    },
    ordreOuvrages: ["sans", "avec"],
    bibliothequeActive: null,
    affectations: {},
    surcharges: {},
  } satisfies EtatRessources;
  let n = 0;
  const nouvelId = () => `n${String(++n)}`;
  const apres = reconstruireEquipes(etat, "8", noyau, nouvelId);
  expect(apres.ouvrages.sans).toEqual(etat.ouvrages.sans);
  expect(apres.ouvrages.avec?.lignes).toEqual([
    { id: "n1", ressourceId: "manoeuvre", quantite: "1", perte: "", equipe: true },
  ]);
  const sansEquipe = { ...etat, ordreOuvrages: ["sans"] };
  expect(reconstruireEquipes(sansEquipe, "8", noyau, nouvelId)).toBe(sansEquipe);
});
