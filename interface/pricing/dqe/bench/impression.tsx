// The print layout benchmark's page: the printable bill of quantities of the 5,000-item reference
// project over the real stores and the core in WebAssembly. Through `window.bancImpression` the
// runner (impression.mjs) times the project's own calculProjet and the document's layout (the
// core's document model, React's drawing and the browser's layout of the A4 pages) on this page.
import {
  createMemoryHistory,
  createRootRoute,
  createRouter,
  RouterContextProvider,
} from "@tanstack/react-router";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import "../../../commun/styles/global.css";
import { creerTraduction } from "../../../commun/i18n/traduction";
import type { Affaire } from "../../../enregistrements/affaire";
import type { ArbreMetre } from "../../../enregistrements/metre";
import type { PrixProjet } from "../../../enregistrements/prix";
import type { EtatRessources } from "../../../enregistrements/ressources";
import { demarrerStores } from "../../../frame/composition/demarrage";
import { useRessources } from "../../../resources/ressources";
import { useMetre } from "../../../takeoff/metre";
import { projetReference } from "../../../valeurs/bench/projetReference";
import type { CalculProjet } from "../../../valeurs/chiffrage";
import { figuresDe } from "../../../valeurs/figures";
import { chargerLiaisonPage } from "../../../valeurs/chargement.page";
import { usePrix } from "../../prix";
import { ImpressionDqe } from "../ImpressionDqe";
import { optionsParDefaut } from "../options";

const [traduction, noyau] = await Promise.all([
  creerTraduction("fr"),
  chargerLiaisonPage(),
  demarrerStores(),
]);

const reference = projetReference();
const AFFAIRE = {
  id: reference.affaire.id,
  nom: "Projet de référence",
  client: "Client de référence",
  statut: "brouillon",
  pays: "CI",
  devise: "XOF",
  dateLimiteRemise: null,
  totalHt: null,
  modifieLe: "2026-01-05T08:00:00.000Z",
  historique: [],
} satisfies Affaire;
useRessources.getState().remplacer(reference.ressources as unknown as EtatRessources);
useMetre.getState().remplacer({ [AFFAIRE.id]: reference.metre as unknown as ArbreMetre });
usePrix.getState().remplacer({ [AFFAIRE.id]: reference.prix as unknown as PrixProjet });

function calculer(): CalculProjet {
  const reponse = noyau.appeler<CalculProjet>("calculProjet", reference);
  if (!reponse.ok) throw new Error(reponse.erreur.message);
  return reponse.resultat;
}

const figures = figuresDe(calculer());
// the document's toolbar links back to the project: its links need a router, not its routes
const routeur = createRouter({
  routeTree: createRootRoute(),
  history: createMemoryHistory({ initialEntries: ["/"] }),
});
const element = document.getElementById("racine");
if (!element) throw new Error("racine");
let racine = createRoot(element);

window.bancImpression = {
  /** Milliseconds of one calculProjet of the project. */
  calcul: () => {
    const debut = performance.now();
    calculer();
    return performance.now() - debut;
  },
  /** Milliseconds from nothing drawn to the printable document drawn and laid out. */
  mise: () => {
    racine.unmount();
    racine = createRoot(element);
    const debut = performance.now();
    flushSync(() => {
      racine.render(
        <I18nextProvider i18n={traduction}>
          <RouterContextProvider router={routeur}>
            <ImpressionDqe
              affaire={AFFAIRE}
              figures={figures}
              options={{ ...optionsParDefaut("fr"), garde: true }}
              changerOptions={() => undefined}
            />
          </RouterContextProvider>
        </I18nextProvider>,
      );
    });
    // reading a size makes the browser lay the whole document out now
    const hauteur = element.scrollHeight;
    if (hauteur === 0) throw new Error("document vide");
    return performance.now() - debut;
  },
};
