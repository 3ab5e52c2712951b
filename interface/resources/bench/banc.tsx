// The resources benchmark's page: a catalogue of 5,000 priced resources and an assembly of 200
// lines over the real stores, storage and core; the Catalogue tab, or with `?vue=ouvrages` the
// Assemblies tab. The runner (ressources.mjs) drives it with the keyboard and reads its timings
// through `window.bancRessources`.
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import "../../commun/styles/global.css";
import { creerBanc } from "../../bench/cycle";
import { creerTraduction } from "../../commun/i18n/traduction";
import type { EtatRessources, Nature } from "../../enregistrements/ressources";
import { demarrerStores } from "../../frame/composition/demarrage";
import { chargerNoyauPage } from "../../valeurs/chargement.page";
import { NATURES } from "../catalogue";
import { OngletCatalogue } from "../OngletCatalogue";
import { OngletOuvrages } from "../OngletOuvrages";
import { useRessources } from "../ressources";
import { reviserPrix } from "../revision";
import "../ressources.css";

const RESSOURCES = 5000;
const LIGNES = 200;

const [traduction, fonctions] = await Promise.all([
  creerTraduction("fr"),
  chargerNoyauPage(),
  demarrerStores(),
]);

function etatDuBanc(): EtatRessources {
  const ids = Array.from({ length: RESSOURCES }, (_, i) => `r${String(i + 1)}`);
  const nature = (i: number): Nature => NATURES[i % NATURES.length] ?? "materiau";
  const majLe = "2026-01-05T08:00:00.000Z";
  return {
    ressources: Object.fromEntries(
      ids.map((id, i) => [
        id,
        {
          id,
          code: `R-${String(i + 1).padStart(4, "0")}`,
          designation: `Ressource ${String(i + 1)}`,
          unite: "u",
          nature: nature(i),
          famille: `Famille ${String(i % 9)}`,
        },
      ]),
    ),
    ordreRessources: ids,
    bibliotheques: {
      b: {
        id: "b",
        nom: "Abidjan",
        zone: "",
        devise: "XOF",
        periode: "2026",
        prix: Object.fromEntries(
          ids.map((id, i) => [id, { valeur: String(1000 + i * 7), majLe, source: "saisie" }]),
        ),
      },
    },
    ordreBibliotheques: ["b"],
    ouvrages: {
      o1: {
        id: "o1",
        code: "OUV-001",
        designation: "Ouvrage de 200 lignes",
        unite: "m³",
        lignes: ids.slice(0, LIGNES).map((ressourceId, i) => ({
          id: `l${String(i + 1)}`,
          ressourceId,
          quantite: "1.5",
          perte: "5",
        })),
      },
    },
    ordreOuvrages: ["o1"],
    bibliothequeActive: "b",
    affectations: {},
    surcharges: {},
  };
}

useRessources.getState().remplacer(etatDuBanc());

const nouvelId = () => crypto.randomUUID();
const maintenant = () => new Date();
const ouvrages = new URLSearchParams(location.search).get("vue") === "ouvrages";
const element = document.getElementById("racine");
if (element) {
  createRoot(element).render(
    <I18nextProvider i18n={traduction}>
      <div className="page page-ressources">
        {ouvrages ? (
          <OngletOuvrages nouvelId={nouvelId} heuresParJour="8" />
        ) : (
          <OngletCatalogue nouvelId={nouvelId} maintenant={maintenant} />
        )}
      </div>
    </I18nextProvider>,
  );
}

let sens = 1;
window.bancRessources = {
  ...creerBanc(ouvrages ? "debourse-ouvrage" : "catalogue-r1-prix"),
  /** Revises every price of the library by ±5 % in one recorded change; its duration in ms. */
  reviser: () => {
    const ids = useRessources.getState().etat.ordreRessources;
    const horodatage = new Date().toISOString();
    sens = -sens;
    const debut = performance.now();
    useRessources
      .getState()
      .appliquer((etat) =>
        reviserPrix(etat, "b", ids, sens > 0 ? "5" : "-5", horodatage, fonctions),
      );
    return performance.now() - debut;
  },
};
