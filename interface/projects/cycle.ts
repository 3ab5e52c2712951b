// The project lifecycle: which actions each status offers, and running one in its exact order
// (freeze while the project is still a draft, tender version stored, status changed, prices
// released once it is a draft again, pricing history emptied).
import { ARBRE_VIDE, type ArbreMetre } from "../enregistrements/metre";
import { useMetre } from "../takeoff/metre";
import { useParametres, parametresDe } from "../pricing/parametres";
import { type ParametresEntreprise } from "../enregistrements/parametres";
import { usePrix } from "../pricing/prix";
import { type PrixProjet } from "../enregistrements/prix";
import { useRessources } from "../resources/ressources";
import { type EtatRessources } from "../enregistrements/ressources";
import { useVersions } from "../pricing/versions";
import { type VersionOffre } from "../enregistrements/versions";
import { useAffaires } from "./affaires";
import { type Affaire, type Statut } from "../enregistrements/affaire";
import type { ReponseNoyau } from "../valeurs/liaison";

export type Action =
  | "remettre"
  | "abandonner"
  | "gagner"
  | "perdre"
  | "reprendre"
  | "demarrer"
  | "receptionner"
  | "rouvrir";

export interface Transition {
  readonly action: Action;
  readonly vers: Statut;
  /** Shown as a button; the others go to the menu. */
  readonly principale: boolean;
  /** Effect on the project's prices. */
  readonly prix?: "figer" | "liberer";
}

const TRANSITIONS: Readonly<Record<Statut, readonly Transition[]>> = {
  brouillon: [
    { action: "remettre", vers: "remise", principale: true, prix: "figer" },
    { action: "abandonner", vers: "abandonnee", principale: false },
  ],
  remise: [
    { action: "gagner", vers: "gagnee", principale: true },
    { action: "perdre", vers: "perdue", principale: false },
    { action: "reprendre", vers: "brouillon", principale: false, prix: "liberer" },
  ],
  gagnee: [{ action: "demarrer", vers: "execution", principale: true }],
  execution: [{ action: "receptionner", vers: "terminee", principale: true }],
  perdue: [{ action: "rouvrir", vers: "brouillon", principale: false, prix: "liberer" }],
  abandonnee: [{ action: "rouvrir", vers: "brouillon", principale: false }],
  terminee: [],
};

/** Stage groups of the projects home. */
export const ETAPES = {
  etude: ["brouillon"],
  attente: ["remise"],
  obtenues: ["gagnee", "execution"],
  closes: ["terminee", "perdue", "abandonnee"],
} as const satisfies Record<string, readonly Statut[]>;

export interface EntreeGel {
  readonly affaire: Affaire;
  readonly metre: ArbreMetre;
  readonly prix: PrixProjet;
  readonly ressources: EtatRessources;
  readonly parametres: ParametresEntreprise;
}

export type ContenuVersion = Pick<VersionOffre, "devise" | "totalHt" | "lignes">;

/** The core's pricing chain, as the lifecycle needs it. */
export interface CalculsGel {
  /** The pricing record with its freeze snapshot taken at that date-time, or the core's refusal. */
  readonly figer: (entree: EntreeGel, maintenant: string) => ReponseNoyau<PrixProjet>;
  /** The bill of quantities as submitted, or undefined when there is none. */
  readonly photographieDqe: (entree: EntreeGel) => ContenuVersion | undefined;
}

/** The record without its freeze snapshot. */
export function libererPrix(prix: PrixProjet): PrixProjet {
  if (prix.gel === undefined) return prix;
  const libre = { ...prix };
  delete libre.gel;
  return libre;
}

/** Done, or nothing changed: the action is not offered, or the core refused the freeze (its error
 * code in `refusGel`). */
export type ResultatAction =
  { readonly fait: true } | { readonly fait: false; readonly refusGel?: string };

export interface DependancesCycle {
  readonly affaires: typeof useAffaires;
  readonly metre: typeof useMetre;
  readonly prix: typeof usePrix;
  readonly versions: typeof useVersions;
  readonly ressources: typeof useRessources;
  readonly parametres: typeof useParametres;
  /** Undefined while the core is not loaded: submitting is then not offered. */
  readonly calculs: () => CalculsGel | undefined;
  readonly maintenant: () => string;
  readonly nouvelId: () => string;
}

export function creerCycle(dependances: DependancesCycle) {
  const { affaires, metre, prix, versions, calculs } = dependances;

  /** The actions of a status, in order; an action whose effect cannot be computed is left out. */
  const transitionsDe = (statut: Statut): readonly Transition[] =>
    TRANSITIONS[statut].filter((transition) => transition.prix !== "figer" || calculs());

  /** Undefined once frozen (with the version stored), else the core's error code. */
  const figer = (affaire: Affaire, gel: CalculsGel): string | undefined => {
    const affaireId = affaire.id;
    const entree = (): EntreeGel => ({
      affaire,
      metre: metre.getState().metres[affaireId] ?? ARBRE_VIDE,
      prix: prix.getState().lire(affaireId),
      ressources: dependances.ressources.getState().etat,
      parametres: parametresDe(dependances.parametres.getState()),
    });
    const fige = gel.figer(entree(), dependances.maintenant());
    if (!fige.ok) return fige.erreur.code;
    prix.getState().appliquer(affaireId, () => fige.resultat);
    if (!Object.hasOwn(prix.getState().projets, affaireId)) return undefined;
    const contenu = gel.photographieDqe(entree());
    if (contenu) {
      versions.getState().ajouter(affaireId, {
        ...contenu,
        id: dependances.nouvelId(),
        date: dependances.maintenant(),
      });
    }
    return undefined;
  };

  /** Runs the action on the project; nothing changes when the project does not offer it in its
   * current status, or when the core refuses to freeze its prices. */
  const executerAction = (affaireId: string, action: Action): ResultatAction => {
    const affaire = affaires.getState().affaires[affaireId];
    const transition =
      affaire && transitionsDe(affaire.statut).find((candidate) => candidate.action === action);
    if (!transition) return { fait: false };
    if (transition.prix === "figer") {
      const gel = calculs();
      if (!gel) return { fait: false };
      const refusGel = figer(affaire, gel);
      if (refusGel !== undefined) return { fait: false, refusGel };
    }
    affaires.getState().changerStatut(affaireId, transition.vers);
    if (transition.prix === "liberer") prix.getState().appliquer(affaireId, libererPrix);
    if (transition.prix) prix.getState().viderHistorique(affaireId);
    return { fait: true };
  };

  return { transitionsDe, executerAction };
}

let calculsBranches: CalculsGel | undefined;

/** Makes submitting available, with the loaded core's computations. */
export function brancherCalculsGel(calculs: CalculsGel): void {
  calculsBranches = calculs;
}

const cycle = creerCycle({
  affaires: useAffaires,
  metre: useMetre,
  prix: usePrix,
  versions: useVersions,
  ressources: useRessources,
  parametres: useParametres,
  calculs: () => calculsBranches,
  maintenant: () => new Date().toISOString(),
  nouvelId: () => crypto.randomUUID(),
});

export const { transitionsDe, executerAction } = cycle;
