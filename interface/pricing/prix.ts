// The pricing store (`prix`): one pricing record per project, with undo and redo per project.
// Public surface: the records (`PrixProjet`, `PrixPoste`, `PourcentsK`, `GelPrix`…),
// `PRIX_PROJET_VIDE`, `completerPrixProjet` (the load rule), `creerStorePrix` and the
// application's `usePrix` (operations of `OperationsHistorisees`, state `projets`, `historiques`).
import { registre as registreApplication, type Registre } from "../store/registre";
import { creerStoreHistorise } from "../store/historise";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import { PRIX_PROJET_VIDE, type PrixProjet } from "../enregistrements/prix";

/** A saved record completed with the fields of a new record that it lacks; kept as it is when
 * it lacks none, so that loading copies nothing. */
export function completerPrixProjet(sauve: unknown): PrixProjet {
  const champs = typeof sauve === "object" && sauve !== null ? sauve : {};
  const complet = Object.keys(PRIX_PROJET_VIDE).every((champ) => Object.hasOwn(champs, champ));
  return complet ? (champs as PrixProjet) : { ...PRIX_PROJET_VIDE, ...champs };
}

export function creerStorePrix(stockage: Stockage, registre: Registre) {
  return creerStoreHistorise<"projets", PrixProjet>({
    cle: "korvane.prix.prototype",
    champ: "projets",
    vide: PRIX_PROJET_VIDE,
    stockage,
    registre,
    chargerEntree: completerPrixProjet,
  });
}

export const usePrix = creerStorePrix(stockageApplication, registreApplication);
