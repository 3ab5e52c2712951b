// What the take-off alone tells about a tender about to be submitted. The amounts, old prices and
// checks come with the bill-of-quantities computation; until a view supplies them they are absent.
import { useMetre } from "../../takeoff/metre";
import { descendants, enfantsDe } from "../../takeoff/arbre";
import { RACINE, type ArbreMetre } from "../../enregistrements/metre";
import type { EtatRemise } from "./demandeCycle";

/** A lot marked as site installation that holds no item at any depth. */
function installationVide(arbre: ArbreMetre): boolean {
  return Object.values(arbre.noeuds).some(
    (noeud) =>
      noeud.type === "lot" &&
      noeud.installation === true &&
      !descendants(arbre, noeud.id).some((id) => arbre.noeuds[id]?.type === "poste"),
  );
}

export function etatRemiseDuMetre(arbre: ArbreMetre | undefined): EtatRemise {
  const sansDqe = arbre === undefined || enfantsDe(arbre, RACINE).length === 0;
  return {
    sansDqe,
    installationVide: arbre !== undefined && installationVide(arbre),
    prixAnciens: 0,
    diagnostics: [],
  };
}

/** Read when the action is asked for, so the confirmation sees the latest take-off. */
export function etatRemiseDe(affaireId: string): EtatRemise {
  return etatRemiseDuMetre(useMetre.getState().metres[affaireId]);
}
