// The project register (`affaires` store): the company's projects, in creation order, with their
// status history. It decides which projects may still be edited, and the per-project stores
// touch a project's modification date through it.
import { create } from "zustand";
import { persist } from "zustand/middleware";
import { avecEntree, sansEntree } from "../store/cartes";
import { type Carte } from "../enregistrements/carte";
import { persistance } from "../store/persistance";
import { stockage as stockageApplication, type Stockage } from "../store/stockage";
import { lireAffaire, type Affaire, type Statut } from "../enregistrements/affaire";
import { lireCarteALaPorte } from "../store/porte";
import type { Registre } from "../store/registre";

export interface ValeursFormulaire {
  readonly nom: string;
  readonly client: string | null;
  readonly pays: string;
  readonly devise: string;
  readonly dateLimiteRemise: string | null;
}

export interface EtatAffaires extends Registre {
  readonly affaires: Carte<Affaire>;
  readonly ordre: readonly string[];
  /** Adds a `brouillon` project and returns its new id. */
  readonly creer: (valeurs: ValeursFormulaire) => string;
  /** Merges the fields into the record and touches it; nothing for an unknown id. */
  readonly modifier: (id: string, champs: Partial<Omit<Affaire, "id">>) => void;
  /** Nothing for an unknown id or the current status; else dated in the history. */
  readonly changerStatut: (id: string, statut: Statut) => void;
  /** Removes the record only; the other stores are cleaned by the project deletion. */
  readonly supprimer: (id: string) => void;
  readonly vider: () => void;
}

/** Every project, most recently modified first. */
export function parModification(affaires: Carte<Affaire>): Affaire[] {
  return Object.values(affaires).sort((a, b) =>
    a.modifieLe < b.modifieLe ? 1 : a.modifieLe > b.modifieLe ? -1 : 0,
  );
}

/** Date of the latest history entry with that status, or undefined. */
export function dateDuStatut(affaire: Affaire, statut: Statut): string | undefined {
  return affaire.historique.findLast((entree) => entree.statut === statut)?.date;
}

export interface DependancesAffaires {
  readonly stockage: Stockage;
  /** Current date-time as an ISO string. */
  readonly maintenant: () => string;
  readonly nouvelId: () => string;
}

const CLE = "korvane.affaires.prototype";

/** Saved registers whose `affaires` is not an object or `ordre` not a list are ignored; each
 * record is read at the door, and the order keeps only ids of records read with a name. */
export function chargerAffaires(
  sauve: Readonly<Record<string, unknown>>,
): Pick<EtatAffaires, "affaires" | "ordre"> | undefined {
  const { affaires, ordre } = sauve;
  if (typeof affaires !== "object" || affaires === null || Array.isArray(affaires)) return;
  if (!Array.isArray(ordre)) return;
  const carte = lireCarteALaPorte(CLE, affaires, lireAffaire);
  const valide = (id: unknown): id is string =>
    typeof id === "string" && Object.hasOwn(carte, id) && carte[id]?.nom !== "";
  return { affaires: carte, ordre: ordre.filter(valide) };
}

export function creerStoreAffaires({ stockage, maintenant, nouvelId }: DependancesAffaires) {
  return create<EtatAffaires>()(
    persist(
      (set, get) => {
        const remplacerAffaire = (affaire: Affaire) => {
          set({ affaires: avecEntree(get().affaires, affaire.id, affaire) });
        };
        return {
          affaires: {},
          ordre: [],
          creer: (valeurs) => {
            const id = nouvelId();
            const date = maintenant();
            const client = valeurs.client?.trim() ?? "";
            const affaire: Affaire = {
              ...valeurs,
              id,
              nom: valeurs.nom.trim(),
              client: client === "" ? null : client,
              statut: "brouillon",
              totalHt: null,
              modifieLe: date,
              historique: [{ statut: "brouillon", date }],
            };
            set({ affaires: avecEntree(get().affaires, id, affaire), ordre: [...get().ordre, id] });
            return id;
          },
          modifier: (id, champs) => {
            const affaire = get().affaires[id];
            if (affaire) remplacerAffaire({ ...affaire, ...champs, id, modifieLe: maintenant() });
          },
          changerStatut: (id, statut) => {
            const affaire = get().affaires[id];
            if (!affaire || affaire.statut === statut) return;
            const date = maintenant();
            remplacerAffaire({
              ...affaire,
              statut,
              modifieLe: date,
              historique: [...affaire.historique, { statut, date }],
            });
          },
          toucher: (id) => {
            const affaire = get().affaires[id];
            const date = maintenant();
            if (affaire && affaire.modifieLe !== date)
              remplacerAffaire({ ...affaire, modifieLe: date });
          },
          supprimer: (id) => {
            const affaires = sansEntree(get().affaires, id);
            if (affaires === get().affaires) return;
            set({ affaires, ordre: get().ordre.filter((autre) => autre !== id) });
          },
          estModifiable: (id) => {
            const affaire = get().affaires[id];
            return affaire === undefined || affaire.statut === "brouillon";
          },
          vider: () => {
            set({ affaires: {}, ordre: [] });
          },
        };
      },
      persistance<EtatAffaires, "affaires" | "ordre">({
        cle: CLE,
        stockage,
        champs: ["affaires", "ordre"],
        parAffaire: ["affaires"],
        charger: (sauve, initial) => ({ ...initial, ...chargerAffaires(sauve) }),
      }),
    ),
  );
}

export const useAffaires = creerStoreAffaires({
  stockage: stockageApplication,
  maintenant: () => new Date().toISOString(),
  nouvelId: () => crypto.randomUUID(),
});

/** The register as the per-project stores see it; the application plugs it into their port. */
export const registreAffaires: Registre = {
  estModifiable: (id) => useAffaires.getState().estModifiable(id),
  toucher: (id) => {
    useAffaires.getState().toucher(id);
  },
};
