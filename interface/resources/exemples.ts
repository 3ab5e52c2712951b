// Small resources states for tests.
import type { EtatRessources, Ressource } from "../enregistrements/ressources";

export function etatAvec(
  ressources: readonly (Partial<Ressource> & Pick<Ressource, "id">)[] = [],
  devise = "XOF",
): EtatRessources {
  return {
    ressources: Object.fromEntries(
      ressources.map((r) => [
        r.id,
        { code: "", designation: "", unite: "", nature: "materiau" as const, ...r },
      ]),
    ),
    ordreRessources: ressources.map((r) => r.id),
    bibliotheques: { A: { id: "A", nom: "Abidjan", zone: "", devise, periode: "2026", prix: {} } },
    ordreBibliotheques: ["A"],
    ouvrages: {},
    ordreOuvrages: [],
    bibliothequeActive: "A",
    affectations: {},
    surcharges: {},
  };
}

/** Ids a, b, c… in turn. */
export function compteur(prefixe = "n"): () => string {
  let n = 0;
  return () => `${prefixe}${++n}`;
}
