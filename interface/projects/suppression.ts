// Deleting a project across every store that holds its data, in this order: its tab, take-off
// and pricing (with their histories), its library assignment and project prices, its tender
// versions, its claims and actual costs, and last its record in the register. Claims and costs
// go too: kept, they would be data of a project that no longer exists.
import { useOnglets } from "./onglets";
import { useCouts } from "../execution/couts";
import { useMetre } from "../takeoff/metre";
import { usePrix } from "../pricing/prix";
import { useRessources } from "../resources/ressources";
import { useSituations } from "../execution/situations";
import { useVersions } from "../pricing/versions";
import { useAffaires } from "./affaires";

export interface StoresSuppression {
  readonly onglets: { getState(): { fermer(id: string): unknown } };
  readonly metre: typeof useMetre;
  readonly prix: typeof usePrix;
  readonly ressources: typeof useRessources;
  readonly versions: typeof useVersions;
  readonly situations: typeof useSituations;
  readonly couts: typeof useCouts;
  readonly affaires: typeof useAffaires;
}

export function creerSuppression(stores: StoresSuppression) {
  /** Removes everything the project holds; an unknown id changes nothing. */
  return (id: string): void => {
    stores.onglets.getState().fermer(id);
    stores.metre.getState().supprimerAffaire(id);
    stores.prix.getState().supprimerAffaire(id);
    stores.ressources.getState().retirerAffaire(id);
    stores.versions.getState().supprimerAffaire(id);
    stores.situations.getState().supprimerAffaire(id);
    stores.couts.getState().supprimerAffaire(id);
    stores.affaires.getState().supprimer(id);
  };
}

export const supprimerAffaire = creerSuppression({
  onglets: useOnglets,
  metre: useMetre,
  prix: usePrix,
  ressources: useRessources,
  versions: useVersions,
  situations: useSituations,
  couts: useCouts,
  affaires: useAffaires,
});
