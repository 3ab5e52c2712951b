// One asynchronous question offered to every view: a request in, yes or no out. Requests asked
// while a dialog is open wait their turn.
import type { ReactNode } from "react";
import { create } from "zustand";

export interface DemandeConfirmation {
  titre: string;
  message: ReactNode;
  note?: ReactNode;
  annulable?: boolean;
  ton?: "normal" | "danger";
  /** Label of the confirm button; "Supprimer" when absent. */
  confirmer?: string;
}

interface Question {
  demande: DemandeConfirmation;
  repondre: (oui: boolean) => void;
}

interface EtatConfirmation {
  file: readonly Question[];
}

export const useConfirmation = create<EtatConfirmation>(() => ({ file: [] }));

export function confirmer(demande: DemandeConfirmation): Promise<boolean> {
  return new Promise((resoudre) => {
    const question: Question = {
      demande,
      repondre: (oui) => {
        useConfirmation.setState(({ file }) => ({ file: file.filter((q) => q !== question) }));
        resoudre(oui);
      },
    };
    useConfirmation.setState(({ file }) => ({ file: [...file, question] }));
  });
}
