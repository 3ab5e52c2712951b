// The demonstration project: a two-storey building with its own small catalogue, assemblies,
// take-off and pricing, generated in one go outside every undo history.
import donnees from "./demonstration.json";
import type { EtatRessources, Nature } from "../enregistrements/ressources";
import { RACINE, type ArbreMetre, type NoeudMetre } from "../enregistrements/metre";
import { PRIX_PROJET_VIDE, type PrixPoste, type PrixProjet } from "../enregistrements/prix";
import {
  ajouterOuvrage,
  ajouterRessource,
  bibliothequeXof,
  prixSiAbsent,
} from "../resources/ajoutsCatalogue";
import { useRessources } from "../resources/ressources";
import { useMetre } from "../takeoff/metre";
import { usePrix } from "../pricing/prix";
import { useAffaires } from "./affaires";

interface LigneDemo {
  readonly designation: string;
  readonly nombre?: string;
  readonly longueur?: string;
  readonly largeur?: string;
  readonly hauteur?: string;
  readonly formule?: string;
  readonly deduction?: boolean;
}

interface PosteDemo {
  readonly code: string;
  readonly designation: string;
  readonly unite: string;
  readonly quantite?: string;
  /** Key of the demonstration assembly the item is linked to. */
  readonly ouvrage?: string;
  readonly direct?: string;
  readonly sousTraitance?: string;
  readonly lignes?: readonly LigneDemo[];
}

interface LotDemo {
  readonly code: string;
  readonly designation: string;
  readonly benefice?: string;
  readonly enfants: readonly (LotDemo | PosteDemo)[];
}

export const DEMONSTRATION = donnees as {
  readonly client: string;
  readonly pays: string;
  readonly devise: string;
  readonly ressources: readonly {
    readonly cle: string;
    readonly designation: string;
    readonly nature: Nature;
    readonly famille: string;
    readonly unite: string;
    readonly prix: string;
  }[];
  readonly ouvrages: readonly {
    readonly cle: string;
    readonly designation: string;
    readonly unite: string;
    readonly lignes: readonly { cle: string; quantite: string; perte: string }[];
  }[];
  readonly metre: readonly LotDemo[];
};

export interface CatalogueDemo {
  readonly etat: EtatRessources;
  readonly bibliothequeId: string;
  /** Assembly id by demonstration key. */
  readonly ouvrages: ReadonlyMap<string, string>;
  readonly ressourcesCreees: number;
  readonly ouvragesCrees: number;
}

/** The demonstration's resources and assemblies found by exact designation or created, and its
 * prices recorded in the library where it has none. The library is the active one, else the
 * default one, when it is editable and in XOF; else an XOF library is chosen or created. */
export function catalogueDemo(
  depart: EtatRessources,
  nouvelId: () => string,
  maintenant: string,
): CatalogueDemo {
  const souhaitee = depart.bibliothequeActive ?? depart.ordreBibliotheques[0] ?? null;
  const cible = bibliothequeXof(depart, souhaitee, { id: nouvelId(), maintenant });
  let etat = cible.etat;
  const ressources = new Map<string, string>();
  let ressourcesCreees = 0;
  for (const demo of DEMONSTRATION.ressources) {
    let id = etat.ordreRessources.find((r) => etat.ressources[r]?.designation === demo.designation);
    if (id === undefined) {
      id = nouvelId();
      const { designation, nature, famille, unite } = demo;
      etat = ajouterRessource(etat, id, { designation, nature, famille, unite });
      ressourcesCreees += 1;
    }
    ressources.set(demo.cle, id);
    etat = prixSiAbsent(etat, cible.bibliothequeId, id, {
      valeur: demo.prix,
      majLe: maintenant,
      source: "saisie",
    });
  }
  const ouvrages = new Map<string, string>();
  let ouvragesCrees = 0;
  for (const demo of DEMONSTRATION.ouvrages) {
    let id = etat.ordreOuvrages.find((o) => etat.ouvrages[o]?.designation === demo.designation);
    if (id === undefined) {
      id = nouvelId();
      etat = ajouterOuvrage(etat, id, {
        designation: demo.designation,
        unite: demo.unite,
        lignes: demo.lignes.map((ligne) => ({
          id: nouvelId(),
          ressourceId: ressources.get(ligne.cle) ?? null,
          quantite: ligne.quantite,
          perte: ligne.perte,
        })),
      });
      ouvragesCrees += 1;
    }
    ouvrages.set(demo.cle, id);
  }
  return { etat, bibliothequeId: cible.bibliothequeId, ouvrages, ressourcesCreees, ouvragesCrees };
}

const estLot = (noeud: LotDemo | PosteDemo): noeud is LotDemo => "enfants" in noeud;

function prixPoste(poste: PosteDemo, ouvrages: ReadonlyMap<string, string>): PrixPoste {
  const commun = { composition: null, empreinteOrigine: null, benefice: "" };
  if (poste.ouvrage !== undefined) {
    const ouvrageId = ouvrages.get(poste.ouvrage) ?? null;
    return { ...commun, source: "ouvrage", ouvrageId, debourse: "" };
  }
  if (poste.sousTraitance !== undefined) {
    return { ...commun, source: "sous_traitance", ouvrageId: null, debourse: poste.sousTraitance };
  }
  return { ...commun, source: "direct", ouvrageId: null, debourse: poste.direct ?? "" };
}

/** The take-off tree and the pricing record of the demonstration, with its number of items. */
export function metreDemo(
  ouvrages: ReadonlyMap<string, string>,
  nouvelId: () => string,
): { arbre: ArbreMetre; prix: PrixProjet; postes: number } {
  const noeuds: Record<string, NoeudMetre> = {};
  const enfants: Record<string, string[]> = { [RACINE]: [] };
  const postes: Record<string, PrixPoste> = {};
  const beneficeLots: Record<string, string> = {};
  const placer = (noeud: NoeudMetre) => {
    noeuds[noeud.id] = noeud;
    (enfants[noeud.parent] ??= []).push(noeud.id);
  };
  const ajouter = (element: LotDemo | PosteDemo, parent: string) => {
    const id = nouvelId();
    const { code, designation } = element;
    if (estLot(element)) {
      placer({ id, type: "lot", parent, code, designation });
      enfants[id] = [];
      if (element.benefice !== undefined) beneficeLots[id] = element.benefice;
      for (const enfant of element.enfants) ajouter(enfant, id);
      return;
    }
    placer({
      id,
      type: "poste",
      parent,
      code,
      designation,
      unite: element.unite,
      quantiteSaisie: element.quantite ?? "",
      origine: "saisie",
      referencePlan: "",
      note: "",
    });
    enfants[id] = [];
    postes[id] = prixPoste(element, ouvrages);
    for (const ligne of element.lignes ?? []) {
      placer({
        id: nouvelId(),
        type: "ligne",
        parent: id,
        designation: ligne.designation,
        deduction: ligne.deduction ?? false,
        nombre: ligne.nombre ?? "",
        longueur: ligne.longueur ?? "",
        largeur: ligne.largeur ?? "",
        hauteur: ligne.hauteur ?? "",
        formule: ligne.formule ?? "",
        referencePlan: "",
        note: "",
      });
    }
  };
  for (const lot of DEMONSTRATION.metre) ajouter(lot, RACINE);
  return {
    arbre: { noeuds, enfants },
    prix: { ...PRIX_PROJET_VIDE, beneficeLots, postes },
    postes: Object.keys(postes).length,
  };
}

/** The name, or when a project already bears it, the name and the first free number from 2. */
export function nomLibre(nom: string, pris: ReadonlySet<string>): string {
  if (!pris.has(nom)) return nom;
  let numero = 2;
  while (pris.has(`${nom} (${String(numero)})`)) numero += 1;
  return `${nom} (${String(numero)})`;
}

const JOUR = 86_400_000;

export interface DependancesDemo {
  readonly affaires: Pick<typeof useAffaires, "getState">;
  readonly metre: Pick<typeof useMetre, "getState">;
  readonly prix: Pick<typeof usePrix, "getState">;
  readonly ressources: Pick<typeof useRessources, "getState">;
  readonly nouvelId: () => string;
  readonly maintenant: () => Date;
}

export interface ResultatDemo {
  readonly affaireId: string;
  readonly ressourcesCreees: number;
  readonly ouvragesCrees: number;
  readonly postes: number;
}

export function creerGenerationDemo(dependances: DependancesDemo) {
  return (nom: string): ResultatDemo => {
    const maintenant = dependances.maintenant();
    const catalogue = catalogueDemo(
      dependances.ressources.getState().etat,
      dependances.nouvelId,
      maintenant.toISOString(),
    );
    const { arbre, prix, postes } = metreDemo(catalogue.ouvrages, dependances.nouvelId);
    const registre = dependances.affaires.getState();
    const pris = new Set(Object.values(registre.affaires).map((affaire) => affaire.nom));
    const affaireId = registre.creer({
      nom: nomLibre(nom, pris),
      client: DEMONSTRATION.client,
      pays: DEMONSTRATION.pays,
      devise: DEMONSTRATION.devise,
      dateLimiteRemise: new Date(maintenant.getTime() + 21 * JOUR).toISOString().slice(0, 10),
    });
    dependances.metre.getState().initialiser(affaireId, arbre);
    dependances.prix.getState().initialiser(affaireId, prix);
    // Outside the undo history, which it ends: an earlier step undone would take away resources
    // and assemblies the new project prices with.
    const ressources = dependances.ressources.getState();
    ressources.remplacer(catalogue.etat);
    ressources.affecterHorsHistorique(affaireId, catalogue.bibliothequeId);
    return {
      affaireId,
      ressourcesCreees: catalogue.ressourcesCreees,
      ouvragesCrees: catalogue.ouvragesCrees,
      postes,
    };
  };
}

export const genererDemo = creerGenerationDemo({
  affaires: useAffaires,
  metre: useMetre,
  prix: usePrix,
  ressources: useRessources,
  nouvelId: () => crypto.randomUUID(),
  maintenant: () => new Date(),
});
