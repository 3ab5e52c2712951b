// The resources store (`ressources`): the company's catalogue, assemblies, price libraries,
// project library assignments and project prices, as one state with one undo history.
import i18next from "i18next";
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { sansEntree } from "../store/cartes";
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
  /** Drops a deleted project's library assignment and project prices, outside the history. */
  readonly retirerAffaire: (id: string) => void;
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
            const { etat } = get();
            const affectations = sansEntree(etat.affectations, id);
            const surcharges = sansEntree(etat.surcharges, id);
            if (affectations !== etat.affectations || surcharges !== etat.surcharges) {
              set({ etat: { ...etat, affectations, surcharges } });
            }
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
