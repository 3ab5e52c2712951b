// Start-up: the language first, then the stores from the local storage, the one-time clean-up,
// and the router drawn in the page's element `root`.
import "@fontsource-variable/inter";
import "@fontsource-variable/noto-sans-arabic";
import "../commun/styles/global.css";
import { RouterProvider } from "@tanstack/react-router";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import { calculsGelDuNoyau } from "../projects/calculsGel";
import { brancherCalculsGel } from "../projects/cycle";
import { supprimerAffaire } from "../projects/suppression";
import { configurationIa } from "../session/configurationIa";
import { demarrerStores } from "./composition/demarrage";
import { chargerNoyauPage } from "../valeurs/chargement.page";
import { demarrerTraduction } from "../commun/i18n/traduction";
import { useOnglets } from "../projects/onglets";
import { purgerUneFois } from "./purge";
import { creerRouteur } from "./routes";

const traduction = await demarrerTraduction();
const [, noyau] = await Promise.all([demarrerStores(), chargerNoyauPage()]);
configurationIa.relireStockage();
brancherCalculsGel(calculsGelDuNoyau(noyau));
void useOnglets.persist.rehydrate();
purgerUneFois(supprimerAffaire);

const element = document.getElementById("root");
if (element) {
  createRoot(element).render(
    <StrictMode>
      <I18nextProvider i18n={traduction}>
        <RouterProvider router={creerRouteur()} />
      </I18nextProvider>
    </StrictMode>,
  );
}
