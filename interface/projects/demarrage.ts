// The getting-started card's steps for the signed-in user's company, and its per-company hidden
// flag on this device.
import { ecrirePreference, lirePreference } from "../commun/preferences";
import type { IdentiteEntreprise } from "../enregistrements/parametres";
import type { EtatRessources } from "../enregistrements/ressources";
import type { Role } from "../session/session";
import type { Affaire } from "../enregistrements/affaire";

export type EtapeDemarrage = "entreprise" | "affaire" | "catalogue" | "equipe" | "remise";

export interface SituationEntreprise {
  readonly role: Role;
  readonly entreprise: IdentiteEntreprise;
  readonly affaires: readonly Affaire[];
  readonly ressources: EtatRessources;
  /** Members of the company; undefined while unknown or when the count failed. */
  readonly membres: number | undefined;
}

const rempli = (texte: string) => texte.trim() !== "";

/** The steps in their order, each with whether it is done; `equipe` only for an admin. */
export function etapesDemarrage(situation: SituationEntreprise) {
  const { entreprise, affaires, ressources } = situation;
  const faites: Record<EtapeDemarrage, boolean> = {
    entreprise:
      rempli(entreprise.nom) &&
      (rempli(entreprise.adresse) || Object.values(entreprise.identifiants).some(rempli)),
    affaire: affaires.length > 0,
    catalogue:
      ressources.ordreRessources.length > 0 &&
      Object.values(ressources.bibliotheques).some((b) => Object.keys(b.prix).length > 0),
    equipe: (situation.membres ?? 0) > 1,
    remise: affaires.some((affaire) => affaire.statut !== "brouillon"),
  };
  const etapes: EtapeDemarrage[] = ["entreprise", "affaire", "catalogue", "equipe", "remise"];
  return etapes
    .filter((etape) => etape !== "equipe" || situation.role === "admin")
    .map((etape) => ({ etape, faite: faites[etape] }));
}

const cleMasque = (organisationId: string) => `korvane.demarrage.masque.${organisationId}`;

export function demarrageMasque(organisationId: string): boolean {
  return lirePreference(cleMasque(organisationId)) === "1";
}

export function masquerDemarrage(organisationId: string): void {
  ecrirePreference(cleMasque(organisationId), "1");
}
