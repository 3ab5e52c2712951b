// What a tender about to be submitted leaves to check: the take-off tells whether there is a bill
// of quantities and whether the site installation lot is empty; the project's computed figures
// add the total, the items without an amount, the old prices and the items with checks.
import { useMetre } from "../../takeoff/metre";
import { descendants, enfantsDe, libellePoste } from "../../takeoff/arbre";
import { RACINE, type ArbreMetre } from "../../enregistrements/metre";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { formaterMontant, type LangueAffichage } from "../../valeurs/format";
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

/** How the figures are written: the language of amounts, and the label of an unnamed item. */
export interface TextesRemise {
  readonly langue: LangueAffichage;
  readonly sansNom: string;
}

/** The take-off's state completed by the figures; without figures yet, the take-off's alone. A
 * computation that gives no bill of quantities counts as none. */
export function etatRemiseDu(
  arbre: ArbreMetre | undefined,
  calcul: FiguresProjet | undefined,
  textes: TextesRemise,
): EtatRemise {
  const etat = etatRemiseDuMetre(arbre);
  if (!calcul) return etat;
  const { dqe } = calcul;
  const libelle = (posteId: string) => (arbre && libellePoste(arbre, posteId)) || textes.sansNom;
  return {
    ...etat,
    ...(dqe && {
      total: formaterMontant(dqe.dqe.totalHt, dqe.devise, textes.langue),
      incomplets: dqe.dqe.postesIncomplets.length,
    }),
    sansDqe: etat.sansDqe || dqe === null,
    prixAnciens: calcul.parcours.prixAnciens,
    diagnostics: calcul.verifications.ordrePostes.map(libelle),
  };
}

/** Read when the action is asked for, so the confirmation sees the latest take-off. */
export function etatRemiseDe(
  affaireId: string,
  calcul: FiguresProjet | undefined,
  textes: TextesRemise,
): EtatRemise {
  return etatRemiseDu(useMetre.getState().metres[affaireId], calcul, textes);
}
