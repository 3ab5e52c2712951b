// The catalogue's pure operations: resources with their generated codes, and which assemblies
// use a resource. Every operation returns its argument when nothing changes.
import { avecEntree, sansEntree } from "../store/cartes";
import type { EtatRessources, Nature, Ressource } from "../enregistrements/ressources";

export const NATURES: readonly Nature[] = ["materiau", "main_oeuvre", "materiel", "sous_traitance"];

export const PREFIXES: Readonly<Record<Nature, string>> = {
  materiau: "MAT",
  main_oeuvre: "MO",
  materiel: "MTL",
  sous_traitance: "ST",
};

/** Families offered in the catalogue, in this order (not translated). */
export const FAMILLES: readonly string[] = [
  "Liants & Bétons",
  "Granulats & Terres",
  "Aciers & Coffrages",
  "Maçonnerie",
  "Revêtements & Peinture",
  "Plomberie & Électricité",
  "Main-d'œuvre",
  "Matériel & Engins",
  "Sous-traitance",
];

/** The next code of a nature: its prefix, a hyphen and one more than the largest number among
 * the codes of that exact form, with at least three digits. Hand-typed codes of other forms are
 * ignored. */
export function codeRessource(etat: EtatRessources, nature: Nature): string {
  const prefixe = PREFIXES[nature];
  const forme = new RegExp(`^${prefixe}-(\\d+)$`, "u");
  let plusGrand = 0n;
  for (const ressource of Object.values(etat.ressources)) {
    const chiffres = forme.exec(ressource.code)?.[1];
    if (chiffres !== undefined && BigInt(chiffres) > plusGrand) plusGrand = BigInt(chiffres);
  }
  return `${prefixe}-${String(plusGrand + 1n).padStart(3, "0")}`;
}

export type ChampsRessource = Partial<Omit<Ressource, "id" | "famille">> & {
  /** undefined removes the family. */
  readonly famille?: string | undefined;
};

function insererApres(ordre: readonly string[], id: string, apres?: string): string[] {
  const rang = apres === undefined ? -1 : ordre.indexOf(apres);
  if (rang < 0) return [...ordre, id];
  return [...ordre.slice(0, rang + 1), id, ...ordre.slice(rang + 1)];
}

function fusionner(ressource: Ressource, champs: ChampsRessource): Ressource {
  const { famille, ...autres } = { ...ressource, ...champs };
  return famille === undefined ? autres : { ...autres, famille };
}

/** A new resource (nature `materiau` unless given) after the given one, or at the end. */
export function creerRessource(
  etat: EtatRessources,
  id: string,
  champs: ChampsRessource = {},
  apres?: string,
): EtatRessources {
  const nature = champs.nature ?? "materiau";
  const ressource = fusionner(
    { id, code: codeRessource(etat, nature), designation: "", unite: "", nature },
    champs,
  );
  return {
    ...etat,
    ressources: avecEntree(etat.ressources, id, ressource),
    ordreRessources: insererApres(etat.ordreRessources, id, apres),
  };
}

export function modifierRessource(
  etat: EtatRessources,
  id: string,
  champs: ChampsRessource,
): EtatRessources {
  const ressource = etat.ressources[id];
  if (!ressource) return etat;
  const modifiee = fusionner(ressource, champs);
  const cles = new Set([...Object.keys(ressource), ...Object.keys(modifiee)]);
  const pareil = [...cles].every(
    (cle) => ressource[cle as keyof Ressource] === modifiee[cle as keyof Ressource],
  );
  return pareil ? etat : { ...etat, ressources: avecEntree(etat.ressources, id, modifiee) };
}

/** Assemblies, in their order, with a line on the resource. */
export function ouvragesUtilisant(etat: EtatRessources, ressourceId: string): string[] {
  return etat.ordreOuvrages.filter((id) =>
    etat.ouvrages[id]?.lignes.some((ligne) => ligne.ressourceId === ressourceId),
  );
}

/** Refused while an assembly uses it; else the resource goes with its price in every library and
 * every project. */
export function supprimerRessource(etat: EtatRessources, id: string): EtatRessources {
  if (!etat.ressources[id] || ouvragesUtilisant(etat, id).length > 0) return etat;
  const bibliotheques = Object.fromEntries(
    Object.entries(etat.bibliotheques).map(([cle, b]) => [
      cle,
      Object.hasOwn(b.prix, id) ? { ...b, prix: sansEntree(b.prix, id) } : b,
    ]),
  );
  const surcharges = Object.fromEntries(
    Object.entries(etat.surcharges).map(([cle, prix]) => [cle, sansEntree(prix, id)]),
  );
  return {
    ...etat,
    ressources: sansEntree(etat.ressources, id),
    ordreRessources: etat.ordreRessources.filter((autre) => autre !== id),
    bibliotheques,
    surcharges,
  };
}
