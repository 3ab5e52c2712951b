// A small company for the execution views' tests: one steel resource at 1,000 a kilogram, one
// assembly of 2 kg of it, and a take-off of 10 units of that assembly in lot "1 Gros œuvre";
// K = 1 and no VAT, so that amounts read as direct costs.
import type { Affaire, Statut } from "../enregistrements/affaire";
import { PARAMETRES_DEFAUT, type ParametresEntreprise } from "../enregistrements/parametres";
import { PRIX_PROJET_VIDE, type PrixProjet } from "../enregistrements/prix";
import type { EtatRessources } from "../enregistrements/ressources";
import { construire, lot, poste } from "../takeoff/exemples";

export const RESSOURCES: EtatRessources = {
  ressources: {
    acier: {
      id: "acier",
      code: "MAT-AC",
      designation: "Acier HA",
      unite: "kg",
      nature: "materiau",
    },
  },
  ordreRessources: ["acier"],
  bibliotheques: {
    b: {
      id: "b",
      nom: "Abidjan",
      zone: "",
      devise: "XOF",
      periode: "2026",
      prix: { acier: { valeur: "1000", majLe: "2026-01-01T00:00:00.000Z" } },
    },
  },
  ordreBibliotheques: ["b"],
  ouvrages: {
    o: {
      id: "o",
      code: "O",
      designation: "Ferraillage",
      unite: "u",
      lignes: [{ id: "l", ressourceId: "acier", quantite: "2", perte: "" }],
    },
  },
  ordreOuvrages: ["o"],
  bibliothequeActive: "b",
  affectations: {},
  surcharges: {},
};

export const PARAMETRES: ParametresEntreprise = {
  ...PARAMETRES_DEFAUT,
  k: {
    fraisChantier: "0",
    fraisGeneraux: "0",
    fraisAdministratifs: "0",
    aleas: "0",
    benefice: "0",
  },
  tva: "0",
};

export const METRE = construire([
  lot("L", { code: "1", designation: "Gros œuvre" }, [poste("p", { quantiteSaisie: "10" })]),
]);

export const PRIX: PrixProjet = {
  ...PRIX_PROJET_VIDE,
  postes: {
    p: {
      source: "ouvrage",
      ouvrageId: "o",
      composition: null,
      empreinteOrigine: null,
      debourse: "",
      benefice: "",
    },
  },
};

export function affaire(id: string, nom: string, statut: Statut): Affaire {
  return {
    id,
    nom,
    client: null,
    statut,
    pays: "CI",
    devise: "XOF",
    dateLimiteRemise: null,
    totalHt: null,
    modifieLe: "2026-12-01T00:00:00.000Z",
    historique: [],
  };
}
