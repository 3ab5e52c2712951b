// The projects' figures for the views, from the loaded core and the application's stores.
import { useMemo, useSyncExternalStore } from "react";
import { useMetre } from "../takeoff/metre";
import { parametresDe, useParametres, type EtatParametres } from "../pricing/parametres";
import { type ParametresEntreprise } from "../enregistrements/parametres";
import { usePrix } from "../pricing/prix";
import { useRessources } from "../resources/ressources";
import { ARBRE_VIDE } from "../enregistrements/metre";
import { apresImage, auRepos, sessionsEnArrierePlan } from "../valeurs/arrierePlan";
import { chargerNoyauPage } from "../valeurs/chargement.page";
import type { EntreesProjet, FiguresProjet } from "../valeurs/chiffrage";
import type { Affaire } from "../enregistrements/affaire";
import { creerCalculsAffaires } from "./calculsAffaires";

// Results arrive from the background thread: each arrival is a new version the views redraw on.
let versionResultats = 0;
const abonnes = new Set<() => void>();

function abonner(rappel: () => void): () => void {
  abonnes.add(rappel);
  return () => abonnes.delete(rappel);
}

// start-up has loaded the core before any view is drawn; the lifecycle's freeze, which needs
// its answer at once, keeps calling it directly
const calculer = creerCalculsAffaires(await chargerNoyauPage(), {
  sessions: sessionsEnArrierePlan,
  differer: auRepos,
  apresImage,
  signaler: () => {
    versionResultats += 1;
    for (const rappel of abonnes) rappel();
  },
});

// One settings record per state of the store: every view that shows a project (menu, header,
// section) then passes the same object and reuses the same result.
const parametresParEtat = new WeakMap<EtatParametres, ParametresEntreprise>();

function parametresPartages(etat: EtatParametres): ParametresEntreprise {
  let parametres = parametresParEtat.get(etat);
  if (!parametres) {
    parametres = parametresDe(etat);
    parametresParEtat.set(etat, parametres);
  }
  return parametres;
}

/** Today at midnight UTC: the figures that depend on the date change once a day. */
function aujourdhui(): string {
  return `${new Date().toISOString().slice(0, 10)}T00:00:00.000Z`;
}

export function useCalculsAffaires(
  affaires: readonly Affaire[],
): ReadonlyMap<string, FiguresProjet | undefined> {
  const metres = useMetre((etat) => etat.metres);
  const projets = usePrix((etat) => etat.projets);
  const ressources = useRessources((etat) => etat.etat);
  const parametres = parametresPartages(useParametres((etat) => etat));
  useSyncExternalStore(abonner, () => versionResultats);
  const jour = aujourdhui();
  return new Map(
    affaires.map((affaire) => [
      affaire.id,
      calculer(
        {
          affaire,
          metre: metres[affaire.id] ?? ARBRE_VIDE,
          prix: projets[affaire.id] ?? null,
          ressources,
          parametres,
        },
        jour,
      ),
    ]),
  );
}

/** The records of one project as the core's calls take them, from the application's stores;
 * the same object while none of them changes. */
export function useEntreesProjet(affaire: Affaire): EntreesProjet {
  const metre = useMetre((etat) => etat.metres[affaire.id]) ?? ARBRE_VIDE;
  const prix = usePrix((etat) => etat.projets[affaire.id]) ?? null;
  const ressources = useRessources((etat) => etat.etat);
  const parametres = parametresPartages(useParametres((etat) => etat));
  return useMemo(
    () => ({ affaire, metre, prix, ressources, parametres }),
    [affaire, metre, prix, ressources, parametres],
  );
}

export function useCalculAffaire(affaire: Affaire): FiguresProjet | undefined {
  return useCalculsAffaires([affaire]).get(affaire.id);
}
