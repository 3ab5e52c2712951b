// The pricing store (`prix`): one pricing record per project, with undo and redo per project.
import { registre as registreApplication, type Registre } from "../store/registre";
import { creerStoreHistorise } from "../store/historise";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import { lirePrixProjet, PRIX_PROJET_VIDE, type PrixProjet } from "../enregistrements/prix";

export function creerStorePrix(stockage: Stockage, registre: Registre) {
  return creerStoreHistorise<"projets", PrixProjet>({
    cle: "korvane.prix.prototype",
    champ: "projets",
    vide: PRIX_PROJET_VIDE,
    stockage,
    registre,
    lireEntree: lirePrixProjet,
  });
}

export const usePrix = creerStorePrix(stockageApplication, registreApplication);
