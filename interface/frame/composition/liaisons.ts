// The application's synchronised stores, in saving order, each with how it is cut into documents.
import { completerPrixProjet, usePrix } from "../../pricing/prix";
import { chargerParametres, parametresDe, useParametres } from "../../pricing/parametres";
import { useVersions } from "../../pricing/versions";
import { useAffaires } from "../../projects/affaires";
import { liaisonAffaires } from "../../projects/liaisonAffaires";
import { useModeles } from "../../projects/modeles";
import { useRessources } from "../../resources/ressources";
import { useCouts } from "../../execution/couts";
import { useSituations } from "../../execution/situations";
import { useMetre } from "../../takeoff/metre";
import type { ArbreMetre } from "../../enregistrements/metre";
import type { ModeleEntreprise } from "../../enregistrements/modeles";
import type { EtatRessources } from "../../enregistrements/ressources";
import { liaisonParAffaire, liaisonUnique, type Liaison } from "../../synchro/liaisons";

export const LIAISONS: readonly Liaison[] = [
  liaisonAffaires(useAffaires),
  liaisonParAffaire<ReturnType<typeof useMetre.getState>, ArbreMetre>("metre", useMetre, "metres", {
    remplacer: (valeurs) => {
      useMetre.getState().remplacer(valeurs);
    },
  }),
  liaisonParAffaire("prix", usePrix, "projets", {
    charger: completerPrixProjet,
    remplacer: (valeurs) => {
      usePrix.getState().remplacer(valeurs);
    },
  }),
  liaisonParAffaire("situations", useSituations, "parAffaire"),
  liaisonParAffaire("couts", useCouts, "couts"),
  liaisonParAffaire("versions", useVersions, "versions"),
  liaisonUnique(
    "ressources",
    useRessources,
    (etat) => etat.etat,
    (contenu) => {
      useRessources.getState().remplacer(contenu as EtatRessources);
    },
  ),
  liaisonUnique("parametres", useParametres, parametresDe, (contenu) => {
    const champs = typeof contenu === "object" && contenu !== null ? contenu : {};
    useParametres.setState(chargerParametres(champs as Record<string, unknown>));
  }),
  liaisonUnique(
    "modeles",
    useModeles,
    (etat) => etat.modeles,
    (contenu) => {
      useModeles.setState({
        modeles: Array.isArray(contenu) ? (contenu as ModeleEntreprise[]) : [],
      });
    },
  ),
];
