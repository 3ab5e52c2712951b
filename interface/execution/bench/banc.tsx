// The claims benchmark's page: the 5,000-item reference project, won, with 24 claims that each
// enter every item (23 paid, the last a draft), on the claims page over the real stores,
// storage, core and background thread. The runner (situations.mjs) types a cumulative quantity
// in an item's cell and reads, through `window.bancSituations`, when the item's period amount
// and when the claim's net payable are painted.
import {
  createMemoryHistory,
  createRootRoute,
  createRouter,
  RouterProvider,
} from "@tanstack/react-router";
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import "../../commun/styles/global.css";
import { creerBanc } from "../../bench/cycle";
import { creerTraduction } from "../../commun/i18n/traduction";
import { noeudsOrdonnes } from "../../commun/ordreMetre";
import type { Affaire } from "../../enregistrements/affaire";
import type { ArbreMetre } from "../../enregistrements/metre";
import { PARAMETRES_DEFAUT } from "../../enregistrements/parametres";
import type { PrixProjet } from "../../enregistrements/prix";
import type { EtatRessources } from "../../enregistrements/ressources";
import type { DossierSituations, Situation } from "../../enregistrements/situations";
import { demarrerStores } from "../../frame/composition/demarrage";
import { useCalculAffaire } from "../../projects/useCalculsAffaires";
import { useRessources } from "../../resources/ressources";
import { useMetre } from "../../takeoff/metre";
import { usePrix } from "../../pricing/prix";
import { projetReference } from "../../valeurs/bench/projetReference";
import { useSituations } from "../situations";
import { PageSituations } from "../situations/PageSituations";

const [traduction] = await Promise.all([creerTraduction("fr"), demarrerStores()]);

const reference = projetReference();
const AFFAIRE = {
  id: reference.affaire.id,
  nom: "Référence",
  client: null,
  statut: "gagnee",
  pays: "CI",
  devise: "XOF",
  dateLimiteRemise: null,
  totalHt: null,
  modifieLe: "2026-01-05T08:00:00.000Z",
  historique: [],
} satisfies Affaire;
const metre = reference.metre as unknown as ArbreMetre;
useRessources.getState().remplacer(reference.ressources as unknown as EtatRessources);
useMetre.getState().remplacer({ [AFFAIRE.id]: metre });
usePrix.getState().remplacer({ [AFFAIRE.id]: reference.prix as unknown as PrixProjet });

const postes = noeudsOrdonnes(metre).flatMap(({ noeud }) =>
  noeud.type === "poste" ? [noeud.id] : [],
);
const SITUATIONS = 24;
const situations = Array.from({ length: SITUATIONS }, (_, rang): Situation => ({
  id: `situation-${String(rang + 1)}`,
  numero: rang + 1,
  date: `2026-01-${String((rang % 28) + 1).padStart(2, "0")}`,
  statut: rang === SITUATIONS - 1 ? "brouillon" : "payee",
  cumuls: Object.fromEntries(
    postes.map((id) => [id, { mode: "pourcent" as const, valeur: String(((rang + 1) * 4) % 100) }]),
  ),
  coefficientRevision: "1.02",
}));
const dossier: DossierSituations = {
  reglages: { avance: "10", tauxRemboursement: "10", tauxRetenue: "5" },
  situations,
};
useSituations.getState().appliquer(AFFAIRE.id, () => dossier);

// the first item, whose cumulative the runner types
const poste = postes[0] ?? "";

export function PageBanc() {
  const figures = useCalculAffaire(AFFAIRE);
  return (
    <PageSituations
      affaire={AFFAIRE}
      figures={figures}
      metre={metre}
      entreprise={PARAMETRES_DEFAUT.entreprise}
      ecriture
    />
  );
}

// the claim's print link needs a router
const routeur = createRouter({
  routeTree: createRootRoute({
    component: () => (
      <div className="page">
        <PageBanc />
      </div>
    ),
  }),
  history: createMemoryHistory(),
});

const element = document.getElementById("racine");
if (element) {
  createRoot(element).render(
    <I18nextProvider i18n={traduction}>
      <RouterProvider router={routeur} />
    </I18nextProvider>,
  );
}

const ID_NET = "banc-net-a-payer";
const montant = creerBanc(`grille-situation-${poste}-montantPeriode`);
const net = creerBanc(ID_NET);
window.bancSituations = {
  poste,
  montant,
  net,
  /** Arms both timings once the net payable is drawn. */
  armer: () => {
    const valeur = document.querySelector('[data-recap="net"] dd');
    if (!valeur) return false;
    valeur.id = ID_NET;
    montant.armer();
    net.armer();
    return true;
  },
};
