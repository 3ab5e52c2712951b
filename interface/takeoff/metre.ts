// The take-off store (`metre`): one tree per project, with undo and redo per project.
import { ARBRE_VIDE, lireArbreMetre, type ArbreMetre } from "../enregistrements/metre";
import { registre as registreApplication, type Registre } from "../store/registre";
import { creerStoreHistorise } from "../store/historise";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";

export function creerStoreMetre(stockage: Stockage, registre: Registre) {
  return creerStoreHistorise<"metres", ArbreMetre>({
    cle: "korvane.metre.prototype",
    champ: "metres",
    vide: ARBRE_VIDE,
    stockage,
    registre,
    lireEntree: lireArbreMetre,
  });
}

export const useMetre = creerStoreMetre(stockageApplication, registreApplication);
