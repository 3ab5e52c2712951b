// Creating a project from the form: the initial take-off is built and checked first, so that a
// template that cannot be expanded never leaves a half-created project; then the record, its
// take-off, its own VAT rate when its country's differs from the company's, and its price
// library.
import { packPays } from "../commun/pays";
import { useMetre } from "../takeoff/metre";
import { useModeles } from "./modeles";
import { type ModeleEntreprise } from "../enregistrements/modeles";
import { useParametres } from "../pricing/parametres";
import { usePrix } from "../pricing/prix";
import { PRIX_PROJET_VIDE } from "../enregistrements/prix";
import { useRessources } from "../resources/ressources";
import { enfantsDe } from "../takeoff/arbre";
import { ARBRE_VIDE, RACINE, type ArbreMetre } from "../enregistrements/metre";
import { useAffaires, type ValeursFormulaire } from "./affaires";
import { arbreDepuisModeleEntreprise } from "./modelesEntreprise";
import {
  arbreDepuisModeleMetier,
  modeleMetier,
  type CleModele,
  type CorpsEtat,
} from "./modelesMetier";

export type ChoixModele =
  | { readonly type: "metier"; readonly cle: CleModele; readonly corps: ReadonlySet<CorpsEtat> }
  | { readonly type: "entreprise"; readonly id: string };

export interface DemandeCreation {
  readonly valeurs: ValeursFormulaire;
  /** Null for an imported project: its take-off comes from the import. */
  readonly modele: ChoixModele | null;
  /** The project's price library; null for project prices only. */
  readonly bibliotheque: string | null;
  /** Lot designations in the interface language. */
  readonly designationLot: (cle: string) => string;
}

export interface DependancesCreation {
  readonly affaires: Pick<typeof useAffaires, "getState">;
  readonly metre: Pick<typeof useMetre, "getState">;
  readonly prix: Pick<typeof usePrix, "getState">;
  readonly parametres: Pick<typeof useParametres, "getState">;
  readonly ressources: Pick<typeof useRessources, "getState">;
  readonly modeles: () => readonly ModeleEntreprise[];
  readonly nouvelId: () => string;
}

function arbreInitial(demande: DemandeCreation, dependances: DependancesCreation): ArbreMetre {
  const choix = demande.modele;
  if (choix === null) return ARBRE_VIDE;
  if (choix.type === "metier") {
    const modele = modeleMetier(choix.cle, choix.corps);
    return arbreDepuisModeleMetier(modele, demande.designationLot, dependances.nouvelId);
  }
  // a template deleted while the form was open leaves the take-off empty
  const modele = dependances.modeles().find((m) => m.id === choix.id);
  return modele ? arbreDepuisModeleEntreprise(modele, dependances.nouvelId) : ARBRE_VIDE;
}

/** The country's standard rate when it is not the company's, which the project then keeps. */
function tvaPropre(pays: string, dependances: DependancesCreation): string | null {
  const { tva, devise } = dependances.parametres.getState();
  const tvaPays = packPays(pays, devise).tva;
  return tvaPays !== null && tvaPays !== tva ? tvaPays : null;
}

export function creerCreation(dependances: DependancesCreation) {
  /** The new project's id; throws, before anything is created, when the template is malformed. */
  return (demande: DemandeCreation): string => {
    const { valeurs, bibliotheque } = demande;
    const arbre = arbreInitial(demande, dependances);
    const tva = tvaPropre(valeurs.pays, dependances);
    const id = dependances.affaires.getState().creer(valeurs);
    if (enfantsDe(arbre, RACINE).length > 0) dependances.metre.getState().initialiser(id, arbre);
    if (tva !== null) dependances.prix.getState().initialiser(id, { ...PRIX_PROJET_VIDE, tva });
    // the assignment is part of the creation, not a step the user could undo
    dependances.ressources.getState().affecterHorsHistorique(id, bibliotheque);
    return id;
  };
}

export const creerAffaire = creerCreation({
  affaires: useAffaires,
  metre: useMetre,
  prix: usePrix,
  parametres: useParametres,
  ressources: useRessources,
  modeles: () => useModeles.getState().modeles,
  nouvelId: () => crypto.randomUUID(),
});
