// The signed-in layout `app`: side navigation, tab bar, main area, tooltip layer.
import { Outlet, useNavigate } from "@tanstack/react-router";
import { useEffect } from "react";
import { useNomsAffaires } from "../projects/affaireAffichee";
import { changerEntreprise, seDeconnecter, useSession } from "../session/session";
import { useSynchro, type EtatSynchro } from "../synchro/etat";
import { CoucheInfobulles } from "../commun/infobulles/CoucheInfobulles";
import { BlocCompte } from "./navigation/BlocCompte";
import { NavigationLaterale } from "./navigation/NavigationLaterale";
import { useRepli } from "./navigation/repli";
import { BarreOnglets } from "./onglets/BarreOnglets";
import { useOnglets } from "../projects/onglets";
import "./miseEnPage.css";

const SYNCHRONISE = new Set<EtatSynchro>(["enregistre", "lecture_seule"]);

/** Once the data is in step with the service, tabs of projects deleted elsewhere go away. */
function useOngletsAJour(): void {
  const etat = useSynchro((synchro) => synchro.etat);
  const noms = useNomsAffaires();
  useEffect(() => {
    if (SYNCHRONISE.has(etat)) {
      useOnglets.getState().retirerAbsents((id) => Object.hasOwn(noms, id));
    }
  }, [etat, noms]);
}

export function MiseEnPage() {
  const navigate = useNavigate();
  const [replie, basculer] = useRepli();
  const moi = useSession((session) => session.moi);
  const etat = useSynchro((synchro) => synchro.etat);
  const conflits = useSynchro((synchro) => synchro.conflits);
  useOngletsAJour();

  const compte = (
    <BlocCompte
      moi={moi}
      synchro={{ etat, conflits }}
      replie={replie}
      deconnecter={() => {
        void seDeconnecter().then(() => navigate({ to: "/connexion" }));
      }}
      changerEntreprise={(organisationId) => {
        void changerEntreprise(organisationId).then(() => navigate({ to: "/affaires" }));
      }}
      changerMotDePasse={() => {
        void navigate({ to: "/compte/mot-de-passe" });
      }}
      voirSauvegardes={() => {
        void navigate({
          to: "/parametres/$rubrique",
          params: { rubrique: "donnees" },
          hash: "sauvegardes",
        });
      }}
    />
  );

  return (
    <div className={replie ? "application menu-replie" : "application"}>
      <NavigationLaterale compte={compte} replie={replie} basculer={basculer} />
      <div className="colonne-principale">
        <BarreOnglets />
        <main className="zone-principale">
          <Outlet />
        </main>
      </div>
      <CoucheInfobulles />
    </div>
  );
}
