// The application's synchronisation engine: the service client, the storage, the stores'
// bindings and the tabs it closes when the local data is emptied.
import { useOnglets } from "../../projects/onglets";
import { jetonSession } from "../../session/jeton";
import { adresseService, creerClientService } from "../../session/service";
import { stockage } from "../../store/stockage";
import { useSynchro } from "../../synchro/etat";
import { creerMoteurSynchronisation } from "../../synchro/synchro";
import { LIAISONS } from "./liaisons";

export const moteurSynchronisation = creerMoteurSynchronisation({
  etat: useSynchro,
  client: creerClientService({ base: adresseService(), jeton: jetonSession }),
  stockage,
  liaisons: LIAISONS,
  fermerOnglets: () => {
    useOnglets.getState().vider();
  },
  ecouterVisibilite: (rappel) => {
    const surChangement = () => {
      if (document.visibilityState === "visible") rappel();
    };
    document.addEventListener("visibilitychange", surChangement);
    return () => {
      document.removeEventListener("visibilitychange", surChangement);
    };
  },
});
