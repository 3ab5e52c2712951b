// The base catalogue (45 resources priced in XOF, 13 assemblies) and its merge into a price
// library: resources matched by normalised designation, prices added only where the library has
// none, assemblies added only when no assembly has the same designation.
import donnees from "./catalogueBase.json";
import type { EtatRessources, Nature } from "../enregistrements/ressources";
import { ajouterOuvrage, ajouterRessource, bibliothequeXof, prixSiAbsent } from "./ajoutsCatalogue";
import { useRessources } from "./ressources";

export interface RessourceBase {
  readonly cle: string;
  readonly designation: string;
  readonly nature: Nature;
  readonly famille: string;
  readonly unite: string;
  /** Price in XOF. */
  readonly prix: string;
}

export interface OuvrageBase {
  readonly designation: string;
  readonly unite: string;
  readonly lignes: readonly {
    readonly cle: string;
    readonly quantite: string;
    readonly perte: string;
  }[];
}

export const CATALOGUE_BASE = donnees as {
  readonly devise: "XOF";
  readonly ressources: readonly RessourceBase[];
  readonly ouvrages: readonly OuvrageBase[];
};

/** Canonical decomposition, combining marks removed, lower case, white space runs made one
 * space, trimmed. */
export function normaliserDesignation(texte: string): string {
  return texte
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/\s+/g, " ")
    .trim();
}

export interface ResultatFusion {
  readonly etat: EtatRessources;
  /** The library written: the one asked for, or the XOF library chosen or created instead. */
  readonly bibliothequeId: string;
  readonly ressourcesAjoutees: number;
  readonly ouvragesAjoutes: number;
  readonly prixAjoutes: number;
}

/** The base catalogue merged into the library. Its prices are in XOF: a library in another
 * currency, or one that cannot be edited, is never written; an editable XOF library is chosen
 * or created in its place. */
export function fusionnerCatalogueBase(
  depart: EtatRessources,
  bibliothequeId: string | null,
  nouvelId: () => string,
  maintenant: string,
): ResultatFusion {
  const cible = bibliothequeXof(depart, bibliothequeId, { id: nouvelId(), maintenant });
  let etat = cible.etat;
  const parDesignation = new Map<string, string>();
  for (const id of etat.ordreRessources) {
    const ressource = etat.ressources[id];
    if (ressource) parDesignation.set(normaliserDesignation(ressource.designation), id);
  }
  const parCle = new Map<string, string>();
  let ressourcesAjoutees = 0;
  let prixAjoutes = 0;
  for (const base of CATALOGUE_BASE.ressources) {
    let id = parDesignation.get(normaliserDesignation(base.designation));
    const existante = id === undefined ? undefined : etat.ressources[id];
    if (id === undefined) {
      id = nouvelId();
      etat = ajouterRessource(etat, id, {
        designation: base.designation,
        nature: base.nature,
        famille: base.famille,
        unite: base.unite,
      });
      ressourcesAjoutees += 1;
    } else if (existante && existante.famille === undefined) {
      etat = {
        ...etat,
        ressources: { ...etat.ressources, [id]: { ...existante, famille: base.famille } },
      };
    }
    parCle.set(base.cle, id);
    const avant = etat;
    etat = prixSiAbsent(etat, cible.bibliothequeId, id, {
      valeur: base.prix,
      majLe: maintenant,
      source: "reference",
    });
    if (etat !== avant) prixAjoutes += 1;
  }
  const ouvragesConnus = new Set(
    Object.values(etat.ouvrages).map((ouvrage) => normaliserDesignation(ouvrage.designation)),
  );
  let ouvragesAjoutes = 0;
  for (const base of CATALOGUE_BASE.ouvrages) {
    if (ouvragesConnus.has(normaliserDesignation(base.designation))) continue;
    const lignes = base.lignes.flatMap((ligne) => {
      const ressourceId = parCle.get(ligne.cle);
      return ressourceId === undefined
        ? []
        : [{ id: nouvelId(), ressourceId, quantite: ligne.quantite, perte: ligne.perte }];
    });
    etat = ajouterOuvrage(etat, nouvelId(), {
      designation: base.designation,
      unite: base.unite,
      lignes,
    });
    ouvragesAjoutes += 1;
  }
  return {
    etat,
    bibliothequeId: cible.bibliothequeId,
    ressourcesAjoutees,
    ouvragesAjoutes,
    prixAjoutes,
  };
}

export interface DependancesFusion {
  readonly ressources: Pick<typeof useRessources, "getState">;
  readonly nouvelId: () => string;
  readonly maintenant: () => string;
}

/** The merge as one undo step of the resources store; its counts, and the library written. */
export function creerFusionCatalogueBase(dependances: DependancesFusion) {
  return (bibliothequeId: string | null): Omit<ResultatFusion, "etat"> => {
    let resultat: ResultatFusion | undefined;
    dependances.ressources.getState().appliquer((etat) => {
      resultat = fusionnerCatalogueBase(
        etat,
        bibliothequeId,
        dependances.nouvelId,
        dependances.maintenant(),
      );
      return resultat.etat;
    });
    if (!resultat) throw new Error("fusion du catalogue de base non appliquée");
    const { bibliothequeId: ecrite, ressourcesAjoutees, ouvragesAjoutes, prixAjoutes } = resultat;
    return { bibliothequeId: ecrite, ressourcesAjoutees, ouvragesAjoutes, prixAjoutes };
  };
}

export const fusionnerCatalogueBaseDans = creerFusionCatalogueBase({
  ressources: useRessources,
  nouvelId: () => crypto.randomUUID(),
  maintenant: () => new Date().toISOString(),
});
