// What the catalogue shows: the search across code, designation and family without accents or
// case, combined with the nature and family filters, in catalogue order.
import { normaliser } from "../commun/texte";
import type { EtatRessources, Nature, Ressource } from "../enregistrements/ressources";

export interface FiltresCatalogue {
  readonly recherche: string;
  readonly nature: Nature | null;
  readonly famille: string | null;
}

export function ressourcesAffichees(
  ressources: EtatRessources["ressources"],
  ordre: readonly string[],
  filtres: FiltresCatalogue,
): Ressource[] {
  const cherche = normaliser(filtres.recherche.trim());
  return ordre.flatMap((id) => {
    const ressource = ressources[id];
    if (!ressource) return [];
    if (filtres.nature !== null && ressource.nature !== filtres.nature) return [];
    if (filtres.famille !== null && ressource.famille !== filtres.famille) return [];
    if (cherche !== "") {
      const texte = `${ressource.code} ${ressource.designation} ${ressource.famille ?? ""}`;
      if (!normaliser(texte).includes(cherche)) return [];
    }
    return [ressource];
  });
}

/** The distinct families of the catalogue, in catalogue order. */
export function famillesDuCatalogue(
  ressources: EtatRessources["ressources"],
  ordre: readonly string[],
): string[] {
  const familles = new Set<string>();
  for (const id of ordre) {
    const famille = ressources[id]?.famille;
    if (famille !== undefined) familles.add(famille);
  }
  return [...familles];
}
