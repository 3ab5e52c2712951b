// Company templates: the lot (and optionally item) structure of a project, kept to start later
// projects from. Quantities and take-off lines are never kept.
import type { ModeleEntreprise, NoeudModele } from "../enregistrements/modeles";
import { enfantsDe, inserer, nouveauPoste } from "../takeoff/arbre";
import { ARBRE_VIDE, RACINE, type ArbreMetre } from "../enregistrements/metre";

export interface SourceModele {
  readonly id: string;
  readonly nom: string;
  readonly creeLe: string;
  readonly avecPostes: boolean;
}

/** The project's structure walked from the root in order; lines are skipped. */
export function modeleDepuisMetre(arbre: ArbreMetre, source: SourceModele): ModeleEntreprise {
  const noeudsSous = (parent: string): NoeudModele[] =>
    enfantsDe(arbre, parent).flatMap((id): NoeudModele[] => {
      const noeud = arbre.noeuds[id];
      if (noeud?.type === "lot") {
        return [
          {
            type: "lot",
            code: noeud.code,
            designation: noeud.designation,
            installation: noeud.installation === true,
            enfants: noeudsSous(id),
          },
        ];
      }
      if (noeud?.type === "poste" && source.avecPostes) {
        const { code, designation, unite } = noeud;
        return [{ type: "poste", code, designation, unite, enfants: [] }];
      }
      return [];
    });
  return {
    id: source.id,
    nom: source.nom.trim(),
    creeLe: source.creeLe,
    racines: noeudsSous(RACINE),
  };
}

/** A new take-off with new ids; throws when the template places a node where it cannot go. */
export function arbreDepuisModeleEntreprise(
  modele: ModeleEntreprise,
  nouvelId: () => string,
): ArbreMetre {
  let arbre = ARBRE_VIDE;
  const placer = (noeuds: readonly NoeudModele[], parent: string) => {
    noeuds.forEach((noeud, position) => {
      const id = nouvelId();
      if (noeud.type === "lot") {
        arbre = inserer(
          arbre,
          {
            id,
            parent,
            type: "lot",
            code: noeud.code,
            designation: noeud.designation,
            ...(noeud.installation === true ? { installation: true } : {}),
          },
          position,
        );
      } else {
        const { designation, unite } = noeud;
        arbre = inserer(
          arbre,
          { ...nouveauPoste(id, parent, noeud.code), designation, unite },
          position,
        );
      }
      // An item's children are walked too, so that a malformed template is refused, not trimmed.
      placer(noeud.enfants, id);
    });
  };
  placer(modele.racines, RACINE);
  return arbre;
}

/** Lots and items at any depth. */
export function comptesModele(modele: ModeleEntreprise): { lots: number; postes: number } {
  const comptes = { lots: 0, postes: 0 };
  const parcourir = (noeuds: readonly NoeudModele[]) => {
    for (const noeud of noeuds) {
      if (noeud.type === "lot") comptes.lots += 1;
      else comptes.postes += 1;
      parcourir(noeud.enfants);
    }
  };
  parcourir(modele.racines);
  return comptes;
}
