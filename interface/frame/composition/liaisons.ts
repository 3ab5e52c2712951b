// The application's synchronised stores, in saving order, each with how it is cut into documents
// and how each document is read as it enters.
import { usePrix } from "../../pricing/prix";
import { etatDeParametres, parametresDe, useParametres } from "../../pricing/parametres";
import { useVersions } from "../../pricing/versions";
import { useAffaires } from "../../projects/affaires";
import { liaisonAffaires } from "../../projects/liaisonAffaires";
import { useModeles } from "../../projects/modeles";
import { useRessources } from "../../resources/ressources";
import { useCouts } from "../../execution/couts";
import { useSituations } from "../../execution/situations";
import { useMetre } from "../../takeoff/metre";
import { lireCouts } from "../../enregistrements/couts";
import { lireArbreMetre } from "../../enregistrements/metre";
import { lireModeles } from "../../enregistrements/modeles";
import { lireParametres } from "../../enregistrements/parametres";
import { lirePrixProjet } from "../../enregistrements/prix";
import { lireEtatRessources } from "../../enregistrements/ressources";
import { lireDossierSituations } from "../../enregistrements/situations";
import { lireVersions } from "../../enregistrements/versions";
import { liaisonParAffaire, liaisonUnique, type Liaison } from "../../synchro/liaisons";

export const LIAISONS: readonly Liaison[] = [
  liaisonAffaires(useAffaires),
  liaisonParAffaire("metre", useMetre, "metres", {
    lire: lireArbreMetre,
    remplacer: (valeurs) => {
      useMetre.getState().remplacer(valeurs);
    },
  }),
  liaisonParAffaire("prix", usePrix, "projets", {
    lire: lirePrixProjet,
    remplacer: (valeurs) => {
      usePrix.getState().remplacer(valeurs);
    },
  }),
  liaisonParAffaire("situations", useSituations, "parAffaire", { lire: lireDossierSituations }),
  liaisonParAffaire("couts", useCouts, "couts", { lire: lireCouts }),
  liaisonParAffaire("versions", useVersions, "versions", { lire: lireVersions }),
  liaisonUnique("ressources", useRessources, {
    produire: (etat) => etat.etat,
    lire: lireEtatRessources,
    ecrire: (etat) => {
      useRessources.getState().remplacer(etat);
    },
  }),
  liaisonUnique("parametres", useParametres, {
    produire: parametresDe,
    lire: lireParametres,
    ecrire: (parametres) => {
      useParametres.setState(etatDeParametres(parametres));
    },
  }),
  liaisonUnique("modeles", useModeles, {
    produire: (etat) => etat.modeles,
    lire: lireModeles,
    ecrire: (modeles) => {
      useModeles.setState({ modeles });
    },
  }),
];
