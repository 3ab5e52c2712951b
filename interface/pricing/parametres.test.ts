import { expect, it } from "vitest";
import { PARAMETRES_DEFAUT } from "../enregistrements/parametres";
import { Stockage } from "../store/stockage";
import { creerStoreParametres, etatDeParametres, parametresDe } from "./parametres";

const CLE = "korvane.parametres.prototype";

it("keeps a field it does not know through loading and an edit, and writes it back", () => {
  const stockage = new Stockage();
  // an older client's record: no thresholds of the checks
  const sansDiagnostics = Object.fromEntries(
    Object.entries(PARAMETRES_DEFAUT).filter(([champ]) => champ !== "diagnostics"),
  );
  stockage.ecrire(
    CLE,
    JSON.stringify({ state: { ...sansDiagnostics, tva: "20", plafond: { m: 3 } }, version: 0 }),
  );
  const store = creerStoreParametres(stockage);
  void store.persist.rehydrate();
  expect(store.getState().diagnostics).toEqual({ margeMin: "5", partMainOeuvreMax: "80" });
  store.getState().modifier((parametres) => ({ ...parametres, devise: "EUR" }));
  const ecrit = JSON.parse(stockage.lire(CLE) ?? "") as { state: Record<string, unknown> };
  expect(ecrit.state).toMatchObject({ tva: "20", devise: "EUR", plafond: { m: 3 } });
  expect(parametresDe(store.getState())).toMatchObject({ plafond: { m: 3 } });
  expect(Object.keys(store.getState())).not.toContain("plafond");
});

it("sets a received record's unknown fields aside, and a default record has none", () => {
  const recu = { ...PARAMETRES_DEFAUT, regle: "x" };
  expect(etatDeParametres(recu).champsInconnus).toEqual({ regle: "x" });
  expect(parametresDe(etatDeParametres(PARAMETRES_DEFAUT))).toEqual(PARAMETRES_DEFAUT);
});
