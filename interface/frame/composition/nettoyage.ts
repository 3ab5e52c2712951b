// Emptying every synchronised store (sign-out, company switch, failed first load): no projects,
// trees, pricing, claims, costs, versions or templates, default settings, a new company's
// resources; every undo history emptied.
import { useAffaires } from "../../projects/affaires";
import { useCouts } from "../../execution/couts";
import { useMetre } from "../../takeoff/metre";
import { useModeles } from "../../projects/modeles";
import { useParametres } from "../../pricing/parametres";
import { usePrix } from "../../pricing/prix";
import { useRessources } from "../../resources/ressources";
import { useSituations } from "../../execution/situations";
import { useVersions } from "../../pricing/versions";

export interface StoreSynchronise {
  getState(): { vider(): void };
  readonly persist: { rehydrate(): Promise<void> };
}

export function creerNettoyage(stores: readonly StoreSynchronise[]) {
  return (): void => {
    for (const store of stores) store.getState().vider();
  };
}

export const STORES_SYNCHRONISES: readonly StoreSynchronise[] = [
  useAffaires,
  useMetre,
  usePrix,
  useSituations,
  useCouts,
  useVersions,
  useRessources,
  useParametres,
  useModeles,
];

export const viderStoresSynchronises = creerNettoyage(STORES_SYNCHRONISES);
