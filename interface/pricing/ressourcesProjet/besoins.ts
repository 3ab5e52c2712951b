// What the project resources view lists: the resources the project needs (from the core, over the
// take-off, the pricing record and the assemblies), the rows of each filter, the missing prices,
// and the gap between a project price and the library's.
import { useMemo } from "react";
import { ARBRE_VIDE, type ArbreMetre } from "../../enregistrements/metre";
import type { PrixProjet } from "../../enregistrements/prix";
import type { EtatRessources, Ressource } from "../../enregistrements/ressources";
import { ressourcesAffichees } from "../../resources/filtres";
import { useNoyau } from "../../resources/noyauPage";
import { originePrixProjet } from "../../resources/prixProjet";
import { useRessources } from "../../resources/ressources";
import { useMetre } from "../../takeoff/metre";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { usePrix } from "../prix";

export const FILTRES_RESSOURCES_PROJET = ["besoins", "sansPrix", "projet", "catalogue"] as const;
export type FiltreRessourcesProjet = (typeof FILTRES_RESSOURCES_PROJET)[number];

/** The ids of the resources the project's priced items use; none when the core refuses. */
export function ressourcesNecessaires(
  noyau: FonctionsNoyau,
  metre: ArbreMetre,
  prix: PrixProjet | null,
  ressources: EtatRessources,
): ReadonlySet<string> {
  const reponse = noyau.ressourcesNecessaires({ metre, prix, ressources });
  return new Set(reponse.ok ? reponse.resultat : []);
}

const aUnPrixProjet = (etat: EtatRessources, projet: string, id: string) =>
  Object.hasOwn(etat.surcharges[projet] ?? {}, id);

/** The rows of a filter matching the search, in catalogue order. */
export function lignesRessourcesProjet(
  etat: EtatRessources,
  projet: string,
  necessaires: ReadonlySet<string>,
  filtre: FiltreRessourcesProjet,
  recherche: string,
): Ressource[] {
  const cherchees = ressourcesAffichees(etat.ressources, etat.ordreRessources, {
    recherche,
    nature: null,
    famille: null,
  });
  switch (filtre) {
    case "catalogue":
      return cherchees;
    case "projet":
      return cherchees.filter((r) => aUnPrixProjet(etat, projet, r.id));
    case "sansPrix":
      return cherchees.filter(
        (r) => necessaires.has(r.id) && originePrixProjet(etat, projet, r.id) === undefined,
      );
    case "besoins":
      return cherchees.filter((r) => necessaires.has(r.id) || aUnPrixProjet(etat, projet, r.id));
  }
}

/** The needed resources with neither a project price nor a library price, in catalogue order. */
export function ressourcesSansPrix(
  etat: EtatRessources,
  projet: string,
  necessaires: ReadonlySet<string>,
): Ressource[] {
  return lignesRessourcesProjet(etat, projet, necessaires, "sansPrix", "");
}

/** (project − library) ÷ library × 100 to one decimal, as the core compares two amounts; null
 * for a library price of 0 or a text the core does not read. */
export function ecartPourcent(
  noyau: FonctionsNoyau,
  prixProjet: string,
  prixBibliotheque: string,
): string | null {
  const ligne = (montant: string) => ({
    id: "",
    code: "",
    designation: "",
    unite: "",
    quantite: null,
    pu: null,
    montant,
  });
  const reponse = noyau.comparerVersions([ligne(prixBibliotheque)], [ligne(prixProjet)]);
  return reponse.ok ? reponse.resultat.pourcent : null;
}

/** The needed resources of a project, recomputed when its take-off, its pricing record or the
 * assemblies change. */
export function useRessourcesNecessaires(affaireId: string): ReadonlySet<string> {
  const noyau = useNoyau();
  const metre = useMetre((etat) => etat.metres[affaireId]) ?? ARBRE_VIDE;
  const prix = usePrix((etat) => etat.projets[affaireId]) ?? null;
  const ouvrages = useRessources((store) => store.etat.ouvrages);
  return useMemo(() => {
    const etat = useRessources.getState().etat;
    return ressourcesNecessaires(noyau, metre, prix, { ...etat, ouvrages });
  }, [noyau, metre, prix, ouvrages]);
}
