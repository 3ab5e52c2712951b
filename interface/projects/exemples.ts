// Projects for tests: what the creation form gives and what the register stores, for an Ivorian
// project in CFA francs unless a test says otherwise.
import type { ValeursFormulaire } from "./affaires";
import type { Affaire } from "../enregistrements/affaire";

export function valeursAffaire(
  nom: string,
  champs: Partial<ValeursFormulaire> = {},
): ValeursFormulaire {
  return { nom, client: null, pays: "CI", devise: "XOF", dateLimiteRemise: null, ...champs };
}

/** A stored draft with no history, last changed on 16 December 2026 at 09:00. */
export function affaireEnregistree(nom: string, champs: Partial<Affaire> = {}): Affaire {
  return {
    ...valeursAffaire(nom),
    id: nom,
    statut: "brouillon",
    totalHt: null,
    modifieLe: "2026-12-16T09:00:00.000Z",
    historique: [],
    ...champs,
  };
}
