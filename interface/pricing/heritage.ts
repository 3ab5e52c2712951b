// The profit a lot or an item would take without its own value: what the pricing grid shows
// as the placeholder of an empty profit cell. The core walks the lots; it is handed only the
// chain of the node's ancestors, so that one cell costs no more than its depth.
import type { ArbreMetre, NoeudMetre } from "../enregistrements/metre";
import { RACINE } from "../enregistrements/metre";
import type { DetailK, PourcentsK, PrixProjet } from "../enregistrements/prix";
import { sansEntree } from "../store/cartes";
import type { FonctionsNoyau } from "../valeurs/fonctions";

function chaineAncetres(arbre: ArbreMetre, noeudId: string): ArbreMetre {
  const noeuds: Record<string, NoeudMetre> = {};
  const enfants: Record<string, readonly string[]> = {};
  let courant = arbre.noeuds[noeudId];
  while (courant) {
    noeuds[courant.id] = courant;
    enfants[courant.parent] = [courant.id];
    courant = courant.parent === RACINE ? undefined : arbre.noeuds[courant.parent];
  }
  return { noeuds, enfants };
}

/** The profit in force at the node once its own value is set aside, with its origin; null when
 * the core cannot tell. */
export function beneficeHerite(
  noyau: Pick<FonctionsNoyau, "pourcentsPoste">,
  entreprise: PourcentsK,
  prix: PrixProjet,
  arbre: ArbreMetre,
  noeudId: string,
): DetailK | null {
  const sansValeurPropre: PrixProjet = {
    ...prix,
    postes: {},
    beneficeLots: sansEntree(prix.beneficeLots, noeudId),
  };
  const reponse = noyau.pourcentsPoste(
    entreprise,
    sansValeurPropre,
    chaineAncetres(arbre, noeudId),
    noeudId,
  );
  return reponse.ok ? reponse.resultat : null;
}
