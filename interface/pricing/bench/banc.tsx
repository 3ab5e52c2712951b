// The pricing benchmark's page: the 5,000-item reference project on the pricing page over the
// real stores, storage, core and background thread. The runner (prix.mjs) types a direct cost
// in an item's cell and reads, through `window.bancPrix`, when the item's selling price and
// when the project's selling total are painted.
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import "../../commun/styles/global.css";
import { creerBanc } from "../../bench/cycle";
import { creerTraduction } from "../../commun/i18n/traduction";
import type { Affaire } from "../../enregistrements/affaire";
import type { ArbreMetre } from "../../enregistrements/metre";
import type { PrixProjet } from "../../enregistrements/prix";
import type { EtatRessources } from "../../enregistrements/ressources";
import { demarrerStores } from "../../frame/composition/demarrage";
import { useCalculAffaire } from "../../projects/useCalculsAffaires";
import { useRessources } from "../../resources/ressources";
import { useMetre } from "../../takeoff/metre";
import { projetReference } from "../../valeurs/bench/projetReference";
import { PagePrix } from "../PagePrix";
import { usePrix } from "../prix";

const [traduction] = await Promise.all([creerTraduction("fr"), demarrerStores()]);

const reference = projetReference();
const AFFAIRE = {
  id: reference.affaire.id,
  nom: "Référence",
  client: null,
  statut: "brouillon",
  pays: "CI",
  devise: "XOF",
  dateLimiteRemise: null,
  totalHt: null,
  modifieLe: "2026-01-05T08:00:00.000Z",
  historique: [],
} satisfies Affaire;
const prix = reference.prix as unknown as PrixProjet;
useRessources.getState().remplacer(reference.ressources as unknown as EtatRessources);
useMetre.getState().remplacer({ [AFFAIRE.id]: reference.metre as unknown as ArbreMetre });
usePrix.getState().remplacer({ [AFFAIRE.id]: prix });

// the first item priced by an entered direct cost, in the grid's order
const poste = Object.keys(prix.postes).find((id) => prix.postes[id]?.source === "direct") ?? "";

export function PageBanc() {
  const figures = useCalculAffaire(AFFAIRE);
  return <PagePrix affaireId={AFFAIRE.id} modifiable figures={figures} />;
}

const element = document.getElementById("racine");
if (element) {
  createRoot(element).render(
    <I18nextProvider i18n={traduction}>
      <div className="page">
        <PageBanc />
      </div>
    </I18nextProvider>,
  );
}

const ID_TOTAL = "banc-total-vente";
const pu = creerBanc(`grille-prix-${poste}-pu`);
const total = creerBanc(ID_TOTAL);
window.bancPrix = {
  poste,
  pu,
  total,
  /** Arms both timings once the total is drawn. */
  armer: () => {
    const vente = document.querySelector('[data-total="vente"]');
    if (!vente) return false;
    vente.id = ID_TOTAL;
    pu.armer();
    total.armer();
    return true;
  },
};
