// The Resources page's tabs, by their route segment.

export const ONGLETS_RESSOURCES = ["catalogue", "ouvrages", "bibliotheques"] as const;
export type OngletRessources = (typeof ONGLETS_RESSOURCES)[number];

export const estOngletRessources = (valeur: string): valeur is OngletRessources =>
  (ONGLETS_RESSOURCES as readonly string[]).includes(valeur);
