// The page an invited person opens: who invites them and as what, then, depending on the
// invitation and on who is signed in, a button to join, a way to sign in first, or a form that
// creates the account and joins at once.
import { Link, useRouter } from "@tanstack/react-router";
import { useEffect, useState, type SyntheticEvent } from "react";
import { useTranslation } from "react-i18next";
import { equipe, type InvitationRecue } from "../../session/equipe";
import { jetonSession } from "../../session/jeton";
import { useSession, verifierSession } from "../../session/session";
import { ACCUEIL } from "../compte/retour";
import { ChampMotDePasse, ChampNom } from "../compte/champs";
import { Logo } from "../../commun/Logo";
import { messageErreurEquipe } from "../parametres/equipe/erreurEquipe";
import "../parametres/equipe/equipe.css";
import "../compte/compte.css";

function FormulaireNouveauCompte({
  enCours,
  accepter,
}: {
  enCours: boolean;
  accepter: (compte: { nom: string; motDePasse: string }) => void;
}) {
  const { t } = useTranslation();
  const [nom, setNom] = useState("");
  const [motDePasse, setMotDePasse] = useState("");
  const envoyer = (evenement: SyntheticEvent) => {
    evenement.preventDefault();
    accepter({ nom: nom.trim(), motDePasse });
  };
  return (
    <form className="formulaire-invitation" onSubmit={envoyer}>
      <ChampNom valeur={nom} changer={setNom} />
      <ChampMotDePasse valeur={motDePasse} changer={setMotDePasse} nouveau />
      <button type="submit" className="bouton bouton-principal bouton-large" disabled={enCours}>
        {t("membres.invitation.creerEtRejoindre")}
      </button>
    </form>
  );
}

export function PageInvitation({ jeton }: { jeton: string }) {
  const { t } = useTranslation();
  const router = useRouter();
  const moi = useSession((session) => session.moi);
  const [invitation, setInvitation] = useState<InvitationRecue | null>(null);
  const [erreur, setErreur] = useState<string | null>(null);
  const [enCours, setEnCours] = useState(false);

  useEffect(() => {
    void verifierSession();
    equipe.lireInvitation(jeton).then(setInvitation, (echec: unknown) => {
      setErreur(messageErreurEquipe(t, echec));
    });
  }, [jeton, t]);

  const accepter = (compte?: { nom: string; motDePasse: string }) => {
    setErreur(null);
    setEnCours(true);
    void (async () => {
      try {
        const jetonRecu = await equipe.accepterInvitation(jeton, compte);
        if (jetonRecu !== null) await jetonSession.enregistrer(jetonRecu);
        await verifierSession(true);
        router.history.push(ACCUEIL);
      } catch (echec) {
        setErreur(messageErreurEquipe(t, echec, true));
        setEnCours(false);
      }
    })();
  };

  const messageErreur = erreur && (
    <p className="message-erreur" role="alert">
      {erreur}
    </p>
  );
  let contenu;
  if (invitation === null) {
    contenu = messageErreur ?? (
      <span
        className="roue roue-sombre"
        role="progressbar"
        aria-label={t("compte.synchro.chargement")}
      />
    );
  } else {
    const { organisation, email } = invitation;
    const role = t(`compte.roles.${invitation.role}`);
    let action;
    if (invitation.etat !== "valide") {
      action = <p className="avis">{t(`membres.invitation.${invitation.etat}`)}</p>;
    } else if (moi) {
      action =
        moi.utilisateur.email.toLowerCase() === email.toLowerCase() ? (
          <button
            type="button"
            className="bouton bouton-principal bouton-large"
            disabled={enCours}
            onClick={() => {
              accepter();
            }}
          >
            {t("membres.invitation.rejoindre", { organisation })}
          </button>
        ) : (
          <p className="avis">
            {t("membres.invitation.autreAdresse", { email: moi.utilisateur.email })}
          </p>
        );
    } else if (invitation.compteExistant) {
      action = (
        <Link
          to="/connexion"
          search={{ retour: `/invitation/${encodeURIComponent(jeton)}` }}
          className="bouton bouton-principal bouton-large"
        >
          {t("membres.invitation.seConnecter")}
        </Link>
      );
    } else {
      action = <FormulaireNouveauCompte enCours={enCours} accepter={accepter} />;
    }
    contenu = (
      <>
        <h1>{t("membres.invitation.titre", { organisation })}</h1>
        <p className="texte-secondaire">{t("membres.invitation.texte", { email, role })}</p>
        {messageErreur}
        {action}
      </>
    );
  }
  return (
    <main className="page-compte">
      <div className="page-compte-marque">
        <Logo />
      </div>
      <div className="carte-compte">{contenu}</div>
    </main>
  );
}
