// The project page benchmark: the take-off of 50,000 lines as the application shows it, inside
// the layout with the project menu and the header's progress path, the project figures computed
// by the core and the synchronisation engine saving each edit. The service is a stand-in in the
// page (every write accepted): the engine's own work runs as it does against the real one.
// The runner (metre.mjs) reads the timings through `window.bancMetre`.
import {
  createMemoryHistory,
  createRootRoute,
  createRoute,
  createRouter,
  Outlet,
  RouterProvider,
} from "@tanstack/react-router";
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import "../../frame/frame.css";
import { EnTeteAffaire } from "../../frame/affaire/EnTeteAffaire";
import { VueSection } from "../../frame/affaire/VueSection";
import { creerTraduction } from "../../frame/i18n/traduction";
import { CoucheInfobulles } from "../../frame/infobulles/CoucheInfobulles";
import { NavigationLaterale } from "../../frame/navigation/NavigationLaterale";
import { BarreOnglets } from "../../frame/onglets/BarreOnglets";
import { useAffaireAffichee } from "../../projects/affaireAffichee";
import { useAffaires } from "../../projects/affaires";
import { demarrerStores } from "../../store/demarrage";
import { LIAISONS } from "../../store/liaisons";
import { useMetre } from "../../store/metre";
import { creerClientService } from "../../store/service";
import { stockage } from "../../store/stockage";
import { creerMoteurSynchronisation, useSynchro } from "../../store/synchro";
import { chargerNoyauPage } from "../../valeurs/chargement.page";
import { creerBanc, metreDuBanc, POSTE } from "./mesures";

/** Answers as the service would: every write takes the next version, no colleague writes. */
function serviceDansLaPage(): typeof fetch {
  const versions = new Map<string, number>();
  let horodatage = 0;
  return (adresse, options) => {
    const chemin = adresse instanceof Request ? adresse.url : adresse.toString();
    if (options?.method === "PUT") {
      const version = (versions.get(chemin) ?? 0) + 1;
      versions.set(chemin, version);
      horodatage += 1;
      return Promise.resolve(Response.json({ version }));
    }
    return Promise.resolve(Response.json({ horodatage: String(horodatage), documents: [] }));
  };
}

const [traduction] = await Promise.all([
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

const moteur = creerMoteurSynchronisation({
  etat: useSynchro,
  client: creerClientService({
    base: "/api",
    jeton: { charger: () => Promise.resolve(), courant: () => null },
    fetch: serviceDansLaPage(),
  }),
  stockage,
  liaisons: LIAISONS,
  fermerOnglets: () => undefined,
  ecouterVisibilite: () => () => undefined,
});
await moteur.demarrer("banc", false);
await moteur.enregistrerMaintenant();

const racine = createRootRoute({
  component: () => (
    <div className="application">
      <NavigationLaterale compte={null} replie={false} basculer={() => undefined} />
      <div className="colonne-principale">
        <BarreOnglets />
        <main className="zone-principale">
          <Outlet />
        </main>
      </div>
      <CoucheInfobulles />
    </div>
  ),
});
const section = createRoute({
  getParentRoute: () => racine,
  path: "/affaires/$affaireId/metre",
  component: function PageProjet() {
    const trouvee = useAffaireAffichee(affaire);
    if (!trouvee) return null;
    return (
      <EnTeteAffaire affaire={trouvee}>
        <VueSection affaire={trouvee} section="metre" />
      </EnTeteAffaire>
    );
  },
});
const routeur = createRouter({
  routeTree: racine.addChildren([section]),
  history: createMemoryHistory({ initialEntries: [`/affaires/${affaire}/metre`] }),
});

const element = document.getElementById("racine");
if (element) {
  createRoot(element).render(
    <I18nextProvider i18n={traduction}>
      <RouterProvider router={routeur} />
    </I18nextProvider>,
  );
}
window.bancMetre = creerBanc(POSTE);
