// Linking items to library assemblies: which items are still to be priced, what the core compares,
// and the record change that links them.
import { RACINE, type ArbreMetre, type Poste } from "../../enregistrements/metre";
import { PRIX_POSTE_DEFAUT, type PrixPoste, type PrixProjet } from "../../enregistrements/prix";
import type { EtatRessources } from "../../enregistrements/ressources";
import { descendants } from "../../takeoff/arbre";
import type { Libelle } from "../../valeurs/rapprochement";

/** Source `ouvrage` with neither assembly nor own composition, or another source without cost. */
export function estAChiffrer(prix: PrixPoste | undefined): boolean {
  const poste = prix ?? PRIX_POSTE_DEFAUT;
  return poste.source === "ouvrage"
    ? poste.ouvrageId === null && poste.composition === null
    : poste.debourse.trim() === "";
}

/** The items still to be priced, in tree order (depth first). */
export function postesAChiffrer(arbre: ArbreMetre, prix: PrixProjet): Poste[] {
  return descendants(arbre, RACINE).flatMap((id) => {
    const noeud = arbre.noeuds[id];
    return noeud?.type === "poste" && estAChiffrer(prix.postes[id]) ? [noeud] : [];
  });
}

export const libellePoste = (poste: Poste): Libelle => ({
  id: poste.id,
  code: poste.code,
  designation: poste.designation,
  unite: poste.unite,
});

/** Every assembly in stored order. */
export function libellesOuvrages(ressources: EtatRessources): Libelle[] {
  return ressources.ordreOuvrages.flatMap((id) => {
    const ouvrage = ressources.ouvrages[id];
    return ouvrage
      ? [{ id, code: ouvrage.code, designation: ouvrage.designation, unite: ouvrage.unite }]
      : [];
  });
}

const suitOuvrage = (poste: PrixPoste, ouvrageId: string) =>
  poste.source === "ouvrage" &&
  poste.ouvrageId === ouvrageId &&
  poste.composition === null &&
  poste.empreinteOrigine === null &&
  poste.origine === undefined;

/** Each item linked to its assembly, following the library (no own composition, no file price
 * origin); the same record when every item already was. */
export function lierOuvrages(
  prix: PrixProjet,
  liens: readonly { readonly posteId: string; readonly ouvrageId: string }[],
): PrixProjet {
  // one copy of the items' map for every link
  let postes: Record<string, PrixPoste> | undefined;
  for (const { posteId, ouvrageId } of liens) {
    const courant = (postes ?? prix.postes)[posteId];
    if (courant && suitOuvrage(courant, ouvrageId)) continue;
    const lie: { -readonly [C in keyof PrixPoste]: PrixPoste[C] } = {
      ...(courant ?? PRIX_POSTE_DEFAUT),
      source: "ouvrage",
      ouvrageId,
      composition: null,
      empreinteOrigine: null,
    };
    delete lie.origine;
    postes ??= { ...prix.postes };
    postes[posteId] = lie;
  }
  return postes === undefined ? prix : { ...prix, postes };
}
