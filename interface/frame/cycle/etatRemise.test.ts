import { describe, expect, it } from "vitest";
import { inserer, nouveauLot, nouveauPoste } from "../../takeoff/arbre";
import { ARBRE_VIDE, RACINE, type ArbreMetre } from "../../enregistrements/metre";
import { etatRemiseDuMetre } from "./etatRemise";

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
