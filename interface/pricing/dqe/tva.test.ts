import { expect, it } from "vitest";
import { PRIX_PROJET_VIDE } from "../../enregistrements/prix";
import { avecTvaProjet } from "./tva";

it("sets, keeps and removes the project's own VAT rate", () => {
  const avec = avecTvaProjet(PRIX_PROJET_VIDE, "19.25");
  expect(avec).toEqual({ ...PRIX_PROJET_VIDE, tva: "19.25" });
  // the same rate changes nothing, so no undo step is recorded
  expect(avecTvaProjet(avec, "19.25")).toBe(avec);
  expect(avecTvaProjet(avec, "")).toEqual(PRIX_PROJET_VIDE);
  expect("tva" in avecTvaProjet(avec, "")).toBe(false);
  expect(avecTvaProjet(PRIX_PROJET_VIDE, "")).toBe(PRIX_PROJET_VIDE);
});
