// Making a library from the page: from scratch, as a copy of another, filled from the base
// catalogue, or to be filled from a file; and the card's duplicate. Each is one change of the
// resources state.
import type { EtatRessources } from "../../enregistrements/ressources";
import { NOM_BIBLIOTHEQUE_BASE } from "../ajoutsCatalogue";
import {
  creerBibliotheque,
  dupliquerBibliotheque,
  modifierBibliotheque,
  rendreActive,
} from "../bibliotheques";
import { fusionnerCatalogueBase } from "../catalogueBase";

export const DEPARTS = ["korvane", "vide", "copie", "fichier"] as const;
export type DepartBibliotheque = (typeof DEPARTS)[number];

export interface DemandeBibliotheque {
  readonly depart: DepartBibliotheque;
  readonly nom: string;
  readonly zone: string;
  readonly devise: string;
  readonly periode: string;
  /** The library copied, for `copie`. */
  readonly source: string | null;
}

/** A copy of the library, prices included, kept by the company whatever the source's origin. */
export function dupliquerEnEntreprise(
  etat: EtatRessources,
  source: string,
  id: string,
  nom: string,
): EtatRessources {
  const copie = dupliquerBibliotheque(etat, source, id, nom);
  return copie === etat
    ? etat
    : modifierBibliotheque(copie, id, { origine: { type: "entreprise" } });
}

/** The state with the new library (same state when a copy has no known source). The base
 * catalogue start point creates an XOF library, merges the base catalogue into it and makes
 * it active; the others are neither default nor active. A library to be filled from a file is
 * `importee` with no file name until its import is applied. */
export function creerDepuisDepart(
  etat: EtatRessources,
  demande: DemandeBibliotheque,
  id: string,
  textes: { readonly nomParDefaut: string },
  fusion: { readonly nouvelId: () => string; readonly maintenant: string },
): EtatRessources {
  const nom = demande.nom.trim();
  const zone = demande.zone.trim();
  const periode = demande.periode.trim();
  switch (demande.depart) {
    case "vide":
      return creerBibliotheque(etat, id, {
        nom: nom || textes.nomParDefaut,
        zone,
        devise: demande.devise,
        periode,
        origine: { type: "entreprise" },
      });
    case "fichier":
      return creerBibliotheque(etat, id, {
        nom: nom || textes.nomParDefaut,
        zone,
        devise: demande.devise,
        periode,
        origine: { type: "importee", fichier: "", le: fusion.maintenant },
      });
    case "copie": {
      const source = demande.source === null ? undefined : etat.bibliotheques[demande.source];
      if (!source) return etat;
      const copie = dupliquerEnEntreprise(etat, source.id, id, nom || textes.nomParDefaut);
      return modifierBibliotheque(copie, id, { zone: zone || source.zone, periode });
    }
    case "korvane": {
      const creee = creerBibliotheque(etat, id, {
        nom: nom || NOM_BIBLIOTHEQUE_BASE,
        zone: zone || "Abidjan",
        devise: "XOF",
        periode,
        origine: { type: "entreprise" },
      });
      const fusionnee = fusionnerCatalogueBase(creee, id, fusion.nouvelId, fusion.maintenant);
      return rendreActive(fusionnee.etat, fusionnee.bibliothequeId);
    }
  }
}
