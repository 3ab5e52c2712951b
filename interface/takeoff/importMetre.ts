// What the take-off page gives the import dialog the frame composes into it, and the request to
// open that dialog at the project's next display (kept in memory only).
import type { ComponentType } from "react";
import { create } from "zustand";
import type { ArbreMetre } from "../enregistrements/metre";

export interface ProprietesDialogueImport {
  /** True when the take-off's root has no child. */
  readonly vide: boolean;
  readonly fermer: () => void;
  /** Applies the import to the take-off as one recorded change, then closes the dialog. */
  readonly importer: (change: (arbre: ArbreMetre) => ArbreMetre) => void;
}

export type DialogueImport = ComponentType<ProprietesDialogueImport>;

interface EtatDemandeImport {
  /** The project whose take-off page must open the import dialog, or null. */
  readonly affaireId: string | null;
  readonly demander: (affaireId: string) => void;
  /** True, once, when the request names this project; the request is then gone. */
  readonly consommer: (affaireId: string) => boolean;
}

export const useDemandeImport = create<EtatDemandeImport>()((set, get) => ({
  affaireId: null,
  demander: (affaireId) => {
    set({ affaireId });
  },
  consommer: (affaireId) => {
    if (get().affaireId !== affaireId) return false;
    set({ affaireId: null });
    return true;
  },
}));
