// The benchmark's project page: the take-off as the application shows it, inside the layout with
// the project menu and the header's progress path, the project figures computed by the core and
// the synchronisation engine saving each edit. The service is a stand-in in the page (every write
// accepted): the engine's own work runs as it does against the real one.
import {
  createMemoryHistory,
  createRootRoute,
  createRoute,
  createRouter,
  RouterProvider,
} from "@tanstack/react-router";
import type { ReactNode } from "react";
import { EnTeteAffaire } from "../../frame/affaire/EnTeteAffaire";
import { MiseEnPage } from "../../frame/MiseEnPage";
import { VueSection } from "../../frame/affaire/VueSection";
import { useAffaireAffichee } from "../../projects/affaireAffichee";
import { LIAISONS } from "../../frame/composition/liaisons";
import { creerClientService } from "../../session/service";
import { stockage } from "../../store/stockage";
import { useSynchro } from "../../synchro/etat";
import { creerMoteurSynchronisation } from "../../synchro/synchro";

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

/** The project page around the take-off of project `affaire`, its engine started and saved. */
export async function vueProjet(affaire: string): Promise<ReactNode> {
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

  const racine = createRootRoute({ component: MiseEnPage });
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

  return <RouterProvider router={routeur} />;
}
