// The take-off's figures, item by item. An item's figures come from one core call over its own
// lines and are kept while the item, its list of children and each of its lines are the same
// records: trees share every record an edit does not touch, so a change recomputes only the
// item it touched, and only once a row shows it. The whole tree never crosses to the core.
import { descendants, enfantsDe } from "./arbre";
import { RACINE, type ArbreMetre, type LigneMetre, type Poste } from "../enregistrements/metre";
import type { QuantitesPoste } from "../valeurs/metre";
import type { ResultatsMetre } from "./calculs";
import type { CodeVerification, ResultatLigne } from "../valeurs/metre";

export interface CalculsParPoste {
  /** Undefined when the core refuses the records. */
  readonly quantitesPoste: (
    poste: Poste,
    lignes: readonly LigneMetre[],
  ) => QuantitesPoste | undefined;
  readonly unitesRecentes: (unitesPostes: readonly string[]) => readonly string[];
}

interface Connu {
  readonly enfants: readonly string[];
  readonly lignes: readonly (LigneMetre | undefined)[];
  readonly figures: QuantitesPoste | undefined;
  readonly parLigne: ReadonlyMap<string, ResultatLigne>;
}

const SANS_VERIFICATION: readonly CodeVerification[] = [];

function memeResultat(a: ResultatLigne, b: ResultatLigne): boolean {
  if (a.ok || b.ok) return a.ok && b.ok && a.quantite === b.quantite;
  return a.erreur === b.erreur && a.message === b.message && a.dimension === b.dimension;
}

function estLigne(noeud: unknown): noeud is LigneMetre {
  return (noeud as LigneMetre | undefined)?.type === "ligne";
}

/** Results per tree over the core's per-item calls; one results object per tree version. */
export function resultatsParPoste(calculs: CalculsParPoste): (arbre: ArbreMetre) => ResultatsMetre {
  const parPoste = new WeakMap<Poste, Connu>();
  const parArbre = new WeakMap<ArbreMetre, ResultatsMetre>();

  const connu = (arbre: ArbreMetre, poste: Poste): Connu => {
    const enfants = enfantsDe(arbre, poste.id);
    const precedent = parPoste.get(poste);
    if (
      precedent?.enfants === enfants &&
      precedent.lignes.every((ligne, rang) => arbre.noeuds[enfants[rang] ?? ""] === ligne)
    ) {
      return precedent;
    }
    const noeuds = enfants.map((id) => arbre.noeuds[id]);
    const lignes = noeuds.filter(estLigne);
    const figures = calculs.quantitesPoste(poste, lignes);
    const parLigne = new Map<string, ResultatLigne>();
    lignes.forEach((ligne, rang) => {
      const resultat = figures?.lignes[rang];
      if (!resultat) return;
      // an unchanged figure keeps its object, so that its row is not drawn again
      const avant = precedent?.parLigne.get(ligne.id);
      parLigne.set(ligne.id, avant && memeResultat(avant, resultat) ? avant : resultat);
    });
    const nouveau = { enfants, lignes: noeuds as (LigneMetre | undefined)[], figures, parLigne };
    parPoste.set(poste, nouveau);
    return nouveau;
  };

  const posteDe = (arbre: ArbreMetre, id: string): Poste | undefined => {
    const noeud = arbre.noeuds[id];
    return noeud?.type === "poste" ? noeud : undefined;
  };

  return (arbre) => {
    const existants = parArbre.get(arbre);
    if (existants) return existants;
    // every line row asks for its item: check the item against its records once per tree
    const verifies = new Map<Poste, Connu>();
    const figuresDe = (poste: Poste) => {
      let trouve = verifies.get(poste);
      if (!trouve) {
        trouve = connu(arbre, poste);
        verifies.set(poste, trouve);
      }
      return trouve;
    };
    let unites: readonly string[] | undefined;
    const resultats: ResultatsMetre = {
      poste: (id) => {
        const poste = posteDe(arbre, id);
        return poste && figuresDe(poste).figures?.poste;
      },
      ligne: (id) => {
        const noeud = arbre.noeuds[id];
        const poste = noeud?.type === "ligne" ? posteDe(arbre, noeud.parent) : undefined;
        return poste && figuresDe(poste).parLigne.get(id);
      },
      verifications: (id) => {
        const poste = posteDe(arbre, id);
        return (poste && figuresDe(poste).figures?.verifications) ?? SANS_VERIFICATION;
      },
      // Only the unit picker asks, so only opening it walks the whole tree.
      unitesRecentes: () => {
        unites ??= calculs.unitesRecentes(
          descendants(arbre, RACINE).flatMap((id) => posteDe(arbre, id)?.unite ?? []),
        );
        return unites;
      },
    };
    parArbre.set(arbre, resultats);
    return resultats;
  };
}
