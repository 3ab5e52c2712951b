// A project's figures kept up to date from its session's answers: each answer replaces every
// member and carries the entries of the items that changed, which replace the kept ones.
import type { CalculProjet, ChangementFigures, FiguresProjet } from "./chiffrage";

type Entrees<T> = Readonly<Record<string, T>>;

function remplacerEntrees<T>(gardees: Entrees<T>, changees: Entrees<T | null>): Entrees<T> {
  const resultat: Record<string, T> = { ...gardees };
  for (const [cle, entree] of Object.entries(changees)) {
    if (entree === null) Reflect.deleteProperty(resultat, cle);
    else resultat[cle] = entree;
  }
  return resultat;
}

/** The figures after a change, from the figures before it. */
export function appliquerChangement(
  avant: FiguresProjet,
  changement: ChangementFigures,
): FiguresProjet {
  return {
    ...changement,
    postes: remplacerEntrees(avant.postes, changement.postes),
    verifications: {
      ...changement.verifications,
      parPoste: remplacerEntrees(avant.verifications.parPoste, changement.verifications.parPoste),
    },
  };
}

/** calculProjet's result as the views get it, without the bill of quantities' document. */
export function figuresDe(calcul: CalculProjet): FiguresProjet {
  const figures: FiguresProjet & { document?: unknown } = { ...calcul };
  delete figures.document;
  return figures;
}
