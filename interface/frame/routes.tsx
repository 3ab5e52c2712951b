// The route table with its guards and redirects.
import {
  createRootRoute,
  createRoute,
  createRouter,
  Outlet,
  redirect,
} from "@tanstack/react-router";
import { useAffaireAffichee } from "../projects/affaireAffichee";
import { AccueilAffaires } from "../projects/AccueilAffaires";
import { verifierSession } from "../session/session";
import { AffaireIntrouvable, EnTeteAffaire } from "./affaire/EnTeteAffaire";
import { AvisStockage } from "./AvisStockage";
import { VueSection } from "./affaire/VueSection";
import { FormulaireCompte } from "./compte/FormulaireCompte";
import { PageMotDePasse } from "./compte/PageMotDePasse";
import { ACCUEIL, lireRetour } from "./compte/retour";
import { DialogueConfirmation } from "../commun/confirmation/DialogueConfirmation";
import { ErreurDansLaFenetre, ErreurPleinEcran } from "./erreurs/ErreursRoutes";
import { MiseEnPage } from "./MiseEnPage";
import { estSection, SECTION_DEFAUT } from "../projects/listeOnglets";
import { CadreParametres, RubriqueParametres } from "./parametres/CadreParametres";
import { RubriqueModeles } from "./parametres/modeles/RubriqueModeles";
import { RubriqueChiffrage } from "./parametres/chiffrage/RubriqueChiffrage";
import { RubriqueEntreprise } from "./parametres/entreprise/RubriqueEntreprise";
import { RubriqueDonnees } from "./parametres/donnees/RubriqueDonnees";
import { RubriqueEquipe } from "./parametres/equipe/RubriqueEquipe";
import { estRubrique, RUBRIQUE_DEFAUT } from "./parametres/rubriques";
import { PageInvitation } from "./invitation/PageInvitation";
import { PageRessources } from "../resources/PageRessources";
import { estOngletRessources } from "../resources/onglets";
import { useParametres } from "../pricing/parametres";
import { useAffaires } from "../projects/affaires";
import { useMemo } from "react";
import { lireOptionsImpression } from "../pricing/dqe/options";
import { ImpressionAffaire } from "./affaire/ImpressionAffaire";
import { ImpressionSituationAffaire } from "./affaire/SectionSituations";

const racine = createRootRoute({
  component: () => (
    <>
      <Outlet />
      <DialogueConfirmation />
      <AvisStockage />
    </>
  ),
  errorComponent: ErreurPleinEcran,
});

const connexion = createRoute({
  getParentRoute: () => racine,
  path: "/connexion",
  validateSearch: lireRetour,
  beforeLoad: async () => {
    if (await verifierSession()) throw redirect({ to: ACCUEIL });
  },
  component: function PageConnexion() {
    const { retour } = connexion.useSearch();
    return <FormulaireCompte mode="connexion" {...(retour === undefined ? {} : { retour })} />;
  },
});

const inscription = createRoute({
  getParentRoute: () => racine,
  path: "/inscription",
  validateSearch: lireRetour,
  component: function PageInscription() {
    const { retour } = inscription.useSearch();
    return <FormulaireCompte mode="inscription" {...(retour === undefined ? {} : { retour })} />;
  },
});

// The desktop host opens its start page by file name; the application lives at "/".
const pageDeDepart = createRoute({
  getParentRoute: () => racine,
  path: "/index.html",
  beforeLoad: () => {
    throw redirect({ to: "/" });
  },
});

async function exigerSession({ location }: { location: { href: string } }) {
  if (!(await verifierSession())) {
    throw redirect({ to: "/connexion", search: { retour: location.href } });
  }
}

const app = createRoute({
  getParentRoute: () => racine,
  id: "app",
  beforeLoad: exigerSession,
  component: MiseEnPage,
  errorComponent: ErreurPleinEcran,
});

const accueil = createRoute({
  getParentRoute: () => app,
  path: "/",
  beforeLoad: () => {
    throw redirect({ to: ACCUEIL });
  },
});

const affaires = createRoute({
  getParentRoute: () => app,
  path: "/affaires",
  component: AccueilAffaires,
});

const affaire = createRoute({
  getParentRoute: () => app,
  path: "/affaires/$affaireId",
  component: function PageAffaire() {
    const { affaireId } = affaire.useParams();
    const trouvee = useAffaireAffichee(affaireId);
    if (!trouvee) return <AffaireIntrouvable />;
    return (
      <EnTeteAffaire affaire={trouvee}>
        <Outlet />
      </EnTeteAffaire>
    );
  },
});

const affaireIndex = createRoute({
  getParentRoute: () => affaire,
  path: "/",
  beforeLoad: ({ params }) => {
    throw redirect({
      to: "/affaires/$affaireId/$section",
      params: { affaireId: params.affaireId, section: SECTION_DEFAUT },
    });
  },
});

/** `?poste=ID` selects that item in the take-off or pricing grid. */
const lirePoste = (recherche: Record<string, unknown>): { poste?: string } =>
  typeof recherche.poste === "string" ? { poste: recherche.poste } : {};

const section = createRoute({
  getParentRoute: () => affaire,
  path: "$section",
  validateSearch: lirePoste,
  beforeLoad: ({ params }) => {
    if (!estSection(params.section)) {
      throw redirect({
        to: "/affaires/$affaireId/$section",
        params: { affaireId: params.affaireId, section: SECTION_DEFAUT },
      });
    }
  },
  component: function PageSection() {
    const { affaireId, section: nom } = section.useParams();
    const { poste } = section.useSearch();
    const trouvee = useAffaireAffichee(affaireId);
    if (!trouvee || !estSection(nom)) return null;
    return (
      <VueSection affaire={trouvee} section={nom} {...(poste === undefined ? {} : { poste })} />
    );
  },
});

const parametres = createRoute({
  getParentRoute: () => app,
  path: "/parametres",
  component: () => (
    <CadreParametres>
      <Outlet />
    </CadreParametres>
  ),
});

const parametresIndex = createRoute({
  getParentRoute: () => parametres,
  path: "/",
  beforeLoad: () => {
    throw redirect({ to: "/parametres/$rubrique", params: { rubrique: RUBRIQUE_DEFAUT } });
  },
});

const rubrique = createRoute({
  getParentRoute: () => parametres,
  path: "$rubrique",
  beforeLoad: ({ params }) => {
    if (!estRubrique(params.rubrique)) {
      throw redirect({ to: "/parametres/$rubrique", params: { rubrique: RUBRIQUE_DEFAUT } });
    }
  },
  component: function PageRubrique() {
    const { rubrique: nom } = rubrique.useParams();
    if (!estRubrique(nom)) return null;
    return (
      <RubriqueParametres rubrique={nom}>
        {nom === "entreprise" && <RubriqueEntreprise />}
        {nom === "chiffrage" && <RubriqueChiffrage />}
        {nom === "equipe" && <RubriqueEquipe />}
        {nom === "donnees" && <RubriqueDonnees />}
        {nom === "modeles" && <RubriqueModeles />}
      </RubriqueParametres>
    );
  },
});

const motDePasse = createRoute({
  getParentRoute: () => app,
  path: "/compte/mot-de-passe",
  component: () => <PageMotDePasse />,
});

const ressourcesIndex = createRoute({
  getParentRoute: () => app,
  path: "/ressources",
  beforeLoad: () => {
    throw redirect({ to: "/ressources/$onglet", params: { onglet: "catalogue" } });
  },
});

const ongletRessources = createRoute({
  getParentRoute: () => app,
  path: "/ressources/$onglet",
  beforeLoad: ({ params }) => {
    if (!estOngletRessources(params.onglet)) {
      throw redirect({ to: "/ressources/$onglet", params: { onglet: "catalogue" } });
    }
  },
  component: function PageOngletRessources() {
    const { onglet } = ongletRessources.useParams();
    const heuresParJour = useParametres((etat) => etat.heuresParJour);
    const deviseEntreprise = useParametres((etat) => etat.devise);
    const affaires = useAffaires((etat) => etat.affaires);
    const projets = useMemo(
      () => Object.values(affaires).map(({ id, nom }) => ({ id, nom })),
      [affaires],
    );
    if (!estOngletRessources(onglet)) return null;
    return (
      <PageRessources
        onglet={onglet}
        heuresParJour={heuresParJour}
        projets={projets}
        deviseEntreprise={deviseEntreprise}
      />
    );
  },
});

// signed in, but outside the frame: the page is the document to print
const impressionDqe = createRoute({
  getParentRoute: () => racine,
  path: "/impression/$affaireId/dqe",
  validateSearch: lireOptionsImpression,
  beforeLoad: exigerSession,
  component: function PageImpressionDqe() {
    const { affaireId } = impressionDqe.useParams();
    const options = impressionDqe.useSearch();
    const naviguer = impressionDqe.useNavigate();
    const trouvee = useAffaireAffichee(affaireId);
    if (!trouvee) return <AffaireIntrouvable />;
    return (
      <ImpressionAffaire
        affaire={trouvee}
        options={options}
        changerOptions={(nouvelles) => {
          void naviguer({ search: nouvelles, replace: true });
        }}
      />
    );
  },
});

// signed in, but outside the frame, as the printable bill
const impressionSituation = createRoute({
  getParentRoute: () => racine,
  path: "/impression/$affaireId/situation/$numero",
  beforeLoad: exigerSession,
  component: function PageImpressionSituation() {
    const { affaireId, numero } = impressionSituation.useParams();
    const trouvee = useAffaireAffichee(affaireId);
    if (!trouvee) return <AffaireIntrouvable />;
    return <ImpressionSituationAffaire affaire={trouvee} numero={Number(numero)} />;
  },
});

// outside the signed-in layout: the person opening it may have no account yet
const invitation = createRoute({
  getParentRoute: () => racine,
  path: "/invitation/$jeton",
  component: function PageInvitationRoute() {
    const { jeton } = invitation.useParams();
    return <PageInvitation jeton={jeton} />;
  },
});

const arbre = racine.addChildren([
  pageDeDepart,
  connexion,
  inscription,
  invitation,
  impressionDqe,
  impressionSituation,
  app.addChildren([
    accueil,
    affaires,
    affaire.addChildren([affaireIndex, section]),
    parametres.addChildren([parametresIndex, rubrique]),
    motDePasse,
    ressourcesIndex,
    ongletRessources,
  ]),
]);

export function creerRouteur() {
  return createRouter({
    routeTree: arbre,
    defaultErrorComponent: ErreurDansLaFenetre,
    defaultPreload: false,
  });
}

declare module "@tanstack/react-router" {
  interface Register {
    router: ReturnType<typeof creerRouteur>;
  }
}
