import { describe, expect, it } from "vitest";
import { inserer, nouveauLot, nouveauPoste } from "../../takeoff/arbre";
import { ARBRE_VIDE, RACINE, type ArbreMetre } from "../../enregistrements/metre";
import type { CalculProjet } from "../../valeurs/chiffrage";
import { formaterMontant } from "../../valeurs/format";
import { etatRemiseDu, etatRemiseDuMetre } from "./etatRemise";

function arbre(avecPoste: boolean): ArbreMetre {
  const lot = { ...nouveauLot("lot", RACINE, "0"), installation: true };
  const sousLot = nouveauLot("sous", "lot", "0.1");
  let resultat = inserer(inserer(ARBRE_VIDE, lot, 0), sousLot, 0);
  if (avecPoste) resultat = inserer(resultat, nouveauPoste("p", "sous", "0.1.1"), 0);
  return resultat;
}

describe("what the take-off tells before a submission", () => {
  it.each([
    ["no take-off", undefined, { sansDqe: true, installationVide: false }],
    ["an empty take-off", ARBRE_VIDE, { sansDqe: true, installationVide: false }],
    ["an empty installation lot", arbre(false), { sansDqe: false, installationVide: true }],
    [
      "an item deep inside the installation lot",
      arbre(true),
      { sansDqe: false, installationVide: false },
    ],
  ])("%s", (_cas, metre, attendu) => {
    expect(etatRemiseDuMetre(metre)).toMatchObject(attendu);
  });
});

/** Figures as the core gives them, with only what a submission reads. */
function calcul(dqe: boolean): CalculProjet {
  return {
    dqe: dqe ? { devise: "XOF", dqe: { totalHt: "1500000", postesIncomplets: ["p", "q"] } } : null,
    parcours: { prixAnciens: 4 },
    verifications: { ordrePostes: ["p", "sans"] },
  } as unknown as CalculProjet;
}

describe("what the figures add before a submission", () => {
  const lot = nouveauLot("lot", RACINE, "1");
  const poste = { ...nouveauPoste("p", "lot", "1.1"), designation: "Clôture" };
  const metre = inserer(
    inserer(inserer(ARBRE_VIDE, lot, 0), poste, 0),
    nouveauPoste("sans", "lot"),
    1,
  );
  const textes = { langue: "fr", sansNom: "sans nom" } as const;

  it("the total, items without an amount, old prices and checked items by their label", () => {
    expect(etatRemiseDu(metre, calcul(true), textes)).toEqual({
      total: formaterMontant("1500000", "XOF", "fr"),
      incomplets: 2,
      sansDqe: false,
      installationVide: false,
      prixAnciens: 4,
      diagnostics: ["1.1 Clôture", "sans nom"],
    });
  });

  it.each([
    ["a computation without a bill of quantities counts as none", calcul(false), true, 4],
    ["before the first figures, the take-off alone", undefined, false, 0],
  ])("%s", (_cas, figures, sansDqe, prixAnciens) => {
    const etat = etatRemiseDu(metre, figures, textes);
    expect(etat).toMatchObject({ sansDqe, prixAnciens });
    expect(etat.total).toBeUndefined();
  });
});
