// The resources store (`ressources`): the company's catalogue, assemblies, price libraries,
// project library assignments and project prices, as one state with one undo history.
import i18next from "i18next";
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { avecEntree, sansEntree } from "../store/cartes";
import { annuler, enregistrer, retablir, type Historique } from "../store/historique";
import { persistance } from "../store/persistance";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import {
  lireEtatRessources,
  type Bibliotheque,
  type EtatRessources,
} from "../enregistrements/ressources";
import { lireALaPorte } from "../store/porte";

const CLE = "korvane.ressources.prototype";

export interface DependancesRessources {
  readonly stockage: Stockage;
  readonly nouvelId: () => string;
  /** Current date-time as an ISO string. */
  readonly maintenant: () => string;
  /** Name of the first library, in the interface language. */
  readonly nomBibliotheque: () => string;
}

/** The state of a new company: one empty library for the current year, default and active. */
export function etatRessourcesInitial(
  dependances: Omit<DependancesRessources, "stockage">,
): EtatRessources {
  const id = dependances.nouvelId();
  const bibliotheque: Bibliotheque = {
    id,
    nom: dependances.nomBibliotheque(),
    zone: "",
    devise: "XOF",
    periode: dependances.maintenant().slice(0, 4),
    prix: {},
  };
  return {
    ressources: {},
    ordreRessources: [],
    bibliotheques: { [id]: bibliotheque },
    ordreBibliotheques: [id],
    ouvrages: {},
    ordreOuvrages: [],
    bibliothequeActive: id,
    affectations: {},
    surcharges: {},
  };
}

export interface EtatStoreRessources extends Historique<EtatRessources> {
  readonly etat: EtatRessources;
  /** Recorded change: one undo step, nothing when the change returns its argument. */
  readonly appliquer: (change: (etat: EtatRessources) => EtatRessources) => void;
  /** Nothing without history. */
  readonly annuler: () => void;
  /** Nothing without undone states. */
  readonly retablir: () => void;
  /** Replaces the state (synchronisation) and empties the history. */
  readonly remplacer: (etat: EtatRessources) => void;
  /** A new company's state, history emptied. */
  readonly vider: () => void;
  /** Drops a deleted project's library assignment and project prices, outside the history and
   * from every state it holds, so that no undo brings them back. */
  readonly retirerAffaire: (id: string) => void;
  /** Sets a new project's library outside the history and in every state it holds where that
   * library exists, so that no undo drops it. */
  readonly affecterHorsHistorique: (projet: string, bibliotheque: string | null) => void;
}

export function creerStoreRessources(dependances: DependancesRessources) {
  const initial = () => etatRessourcesInitial(dependances);
  return create<EtatStoreRessources>()(
    persist(
      (set, get) => {
        const deplacer = (sens: typeof annuler) => {
          const { etat, passe, futur } = get();
          const deplacement = sens({ passe, futur }, etat);
          if (deplacement) set({ etat: deplacement.valeur, ...deplacement.historique });
        };
        // a change made outside the history, applied to the state and to every state it holds
        const partout = (change: (etat: EtatRessources) => EtatRessources) => {
          const { etat, passe, futur } = get();
          const suivant = change(etat);
          const changer = (etats: readonly EtatRessources[]) => {
            const changes = etats.map(change);
            return changes.every((e, i) => e === etats[i]) ? etats : changes;
          };
          const historique = { passe: changer(passe), futur: changer(futur) };
          if (suivant !== etat || historique.passe !== passe || historique.futur !== futur) {
            set({ etat: suivant, ...historique });
          }
        };
        return {
          etat: initial(),
          passe: [],
          futur: [],
          appliquer: (change) => {
            const { etat, passe, futur } = get();
            const suivant = change(etat);
            if (suivant !== etat) set({ etat: suivant, ...enregistrer({ passe, futur }, etat) });
          },
          annuler: () => {
            deplacer(annuler);
          },
          retablir: () => {
            deplacer(retablir);
          },
          remplacer: (etat) => {
            set({ etat, passe: [], futur: [] });
          },
          vider: () => {
            set({ etat: initial(), passe: [], futur: [] });
          },
          retirerAffaire: (id) => {
            partout((etat) => {
              const affectations = sansEntree(etat.affectations, id);
              const surcharges = sansEntree(etat.surcharges, id);
              return affectations === etat.affectations && surcharges === etat.surcharges
                ? etat
                : { ...etat, affectations, surcharges };
            });
          },
          affecterHorsHistorique: (projet, bibliotheque) => {
            partout((etat) =>
              bibliotheque === null || Object.hasOwn(etat.bibliotheques, bibliotheque)
                ? { ...etat, affectations: avecEntree(etat.affectations, projet, bibliotheque) }
                : etat,
            );
          },
        };
      },
      persistance<EtatStoreRessources, "etat">({
        cle: CLE,
        stockage: dependances.stockage,
        champs: ["etat"],
        // the initial library is made at load time, in the language chosen by then
        charger: (sauve, courant) => ({
          ...courant,
          etat:
            ("etat" in sauve
              ? lireALaPorte(CLE, "entreprise", sauve.etat, lireEtatRessources)
              : undefined) ?? initial(),
        }),
      }),
    ),
  );
}

const NOM_BIBLIOTHEQUE = "ressources.bibliotheques.nomParDefaut";

export const useRessources = creerStoreRessources({
  stockage: stockageApplication,
  nouvelId: () => crypto.randomUUID(),
  maintenant: () => new Date().toISOString(),
  nomBibliotheque: () =>
    i18next.isInitialized ? i18next.t(NOM_BIBLIOTHEQUE) : "Bibliothèque principale",
});
