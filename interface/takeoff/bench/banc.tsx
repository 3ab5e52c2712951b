// The take-off benchmark's page, with a generated take-off of 50,000 lines over the real stores,
// storage and core: the take-off page alone, or with `?vue=projet` the project page around it.
// The runner (metre.mjs) drives it with the keyboard and reads its timings through
// `window.bancMetre`.
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import "../../commun/styles/global.css";
import { creerTraduction } from "../../commun/i18n/traduction";
import { useAffaires } from "../../projects/affaires";
import { demarrerStores } from "../../frame/composition/demarrage";
import { useMetre } from "../metre";
import { chargerNoyauPage } from "../../valeurs/chargement.page";
import { ContexteCalculs } from "../calculs";
import { calculsDepuisNoyau } from "../noyauMetre";
import { PageMetre } from "../PageMetre";
import { creerBanc } from "../../bench/cycle";
import { metreDuBanc, POSTE } from "./mesures";
import { vueProjet } from "./projet";

const [traduction, fonctions] = await Promise.all([
  creerTraduction("fr"),
  chargerNoyauPage(),
  demarrerStores(),
]);
const affaire = useAffaires.getState().creer({
  nom: "Cité administrative",
  client: null,
  pays: "CI",
  devise: "XOF",
  dateLimiteRemise: null,
});
useMetre.getState().initialiser(affaire, metreDuBanc());

const vue =
  new URLSearchParams(location.search).get("vue") === "projet" ? (
    await vueProjet(affaire)
  ) : (
    <ContexteCalculs.Provider value={calculsDepuisNoyau(fonctions)}>
      <PageMetre affaireId={affaire} modifiable />
    </ContexteCalculs.Provider>
  );
const element = document.getElementById("racine");
if (element) {
  createRoot(element).render(<I18nextProvider i18n={traduction}>{vue}</I18nextProvider>);
}
window.bancMetre = creerBanc(`metre-${POSTE}-quantite`);
