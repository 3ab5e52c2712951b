// Why each take-off action is unavailable: the first reason that applies, or none.
import { enfantsDe, lotPrecedent, noeud } from "./arbre";
import { RACINE, type ArbreMetre } from "../enregistrements/metre";

export type ActionMetre =
  | "importer"
  | "lot"
  | "poste"
  | "ligne"
  | "deduction"
  | "dupliquer"
  | "supprimer"
  | "monter"
  | "descendre"
  | "desindenter"
  | "indenter"
  | "annuler"
  | "retablir"
  | "details";

export type Raison =
  | "verrouille"
  | "posteRequis"
  | "selection"
  | "premier"
  | "dernier"
  | "ligneFixe"
  | "pasDeLot"
  | "racine"
  | "rienAAnnuler"
  | "rienARetablir";

export interface ContexteRaisons {
  readonly arbre: ArbreMetre;
  /** A selection whose node is gone counts as none. */
  readonly selection: string | undefined;
  readonly modifiable: boolean;
  readonly peutAnnuler: boolean;
  readonly peutRetablir: boolean;
}

function raisonSansVerrou(action: ActionMetre, contexte: ContexteRaisons): Raison | undefined {
  const { arbre } = contexte;
  const choisi = noeud(arbre, contexte.selection);
  const freres = choisi ? enfantsDe(arbre, choisi.parent) : [];
  switch (action) {
    case "ligne":
    case "deduction":
      return !choisi || choisi.type === "lot" ? "posteRequis" : undefined;
    case "dupliquer":
    case "supprimer":
      return choisi ? undefined : "selection";
    case "monter":
      if (!choisi) return "selection";
      return freres[0] === choisi.id ? "premier" : undefined;
    case "descendre":
      if (!choisi) return "selection";
      return freres.at(-1) === choisi.id ? "dernier" : undefined;
    case "indenter":
      if (!choisi) return "selection";
      if (choisi.type === "ligne") return "ligneFixe";
      return lotPrecedent(arbre, choisi.id) ? undefined : "pasDeLot";
    case "desindenter":
      if (!choisi) return "selection";
      if (choisi.type === "ligne") return "ligneFixe";
      return choisi.parent === RACINE ? "racine" : undefined;
    case "annuler":
      return contexte.peutAnnuler ? undefined : "rienAAnnuler";
    case "retablir":
      return contexte.peutRetablir ? undefined : "rienARetablir";
    default:
      return undefined;
  }
}

export function raisonIndisponible(
  action: ActionMetre,
  contexte: ContexteRaisons,
): Raison | undefined {
  if (action !== "details" && !contexte.modifiable) return "verrouille";
  return raisonSansVerrou(action, contexte);
}
