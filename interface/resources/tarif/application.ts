// Applying a supplier price list to a library: the resources it does not know are created, then
// every chosen price is recorded with source `tarif`, all in one new state.
import type { EtatRessources, Nature } from "../../enregistrements/ressources";
import type { LigneTarifAnalysee } from "../../valeurs/bureautique";
import { creerRessource } from "../catalogue";
import { bibliothequeModifiable, definirPrixBibliotheque } from "../prixBibliotheque";

export interface DependancesApplication {
  readonly nouvelId: () => string;
  /** The time the prices are recorded at (ISO). */
  readonly horodatage: string;
  /** The unit code of a typed unit; the text itself when the unit is unknown. */
  readonly codeUnite: (texte: string) => string;
}

/** Rows are taken in the order given; unchanged rows are never applied. A new resource keeps the
 * row's code unless a resource already has it (upper case, those made here included). */
export function appliquerTarif(
  etat: EtatRessources,
  bibliothequeId: string,
  lignes: readonly LigneTarifAnalysee[],
  nature: Nature,
  dependances: DependancesApplication,
): EtatRessources {
  if (!bibliothequeModifiable(etat, bibliothequeId)) return etat;
  const codes = new Set(Object.values(etat.ressources).map((r) => r.code.toUpperCase()));
  const valeurs: Record<string, string> = {};
  let suivant = etat;
  for (const ligne of lignes) {
    if (ligne.statut === "inchange") continue;
    let ressourceId = ligne.ressourceId;
    if (ressourceId === null) {
      ressourceId = dependances.nouvelId();
      const libre = ligne.code !== "" && !codes.has(ligne.code.toUpperCase());
      suivant = creerRessource(suivant, ressourceId, {
        nature,
        designation: ligne.designation,
        unite: ligne.unite === "" ? "" : dependances.codeUnite(ligne.unite),
        ...(libre ? { code: ligne.code } : {}),
      });
      codes.add(suivant.ressources[ressourceId]?.code.toUpperCase() ?? "");
    }
    valeurs[ressourceId] = ligne.prix;
  }
  return definirPrixBibliotheque(suivant, bibliothequeId, valeurs, dependances.horodatage, "tarif");
}
