// The members area: members and their roles, pending invitations and the invitation form. Every
// action reloads the lists afterwards, failed or not, so the screen shows what the service holds.
import { useCallback, useEffect, useId, useState, type SyntheticEvent } from "react";
import { useTranslation } from "react-i18next";
import { equipe, ROLES, type InvitationEnCours, type Membre } from "../../../session/equipe";
import { useSession, type Role } from "../../../session/session";
import { date } from "../../../commun/format";
import { langueCourante } from "../../../commun/i18n/traduction";
import { messageErreurEquipe } from "./erreurEquipe";
import "./equipe.css";

interface Listes {
  readonly membres: readonly Membre[];
  readonly invitations: readonly InvitationEnCours[];
}

function ChoixRole({
  valeur,
  libelle,
  onChange,
}: {
  valeur: Role;
  libelle: string;
  onChange: (role: Role) => void;
}) {
  const { t } = useTranslation();
  return (
    <select
      aria-label={libelle}
      value={valeur}
      onChange={(e) => {
        onChange(e.target.value as Role);
      }}
    >
      {ROLES.map((role) => (
        <option key={role} value={role}>
          {t(`compte.roles.${role}`)}
        </option>
      ))}
    </select>
  );
}

function LienCree({ lien }: { lien: string }) {
  const { t } = useTranslation();
  const [copie, setCopie] = useState(false);
  return (
    <div className="avis lien-invitation" role="status">
      <p>{t("membres.lienCree")}</p>
      <div className="lien-invitation-ligne">
        <input readOnly dir="ltr" value={lien} aria-label={t("membres.lienCree")} />
        <button
          type="button"
          className="bouton"
          onClick={() => {
            void navigator.clipboard.writeText(lien).then(() => {
              setCopie(true);
            });
          }}
        >
          {t(copie ? "membres.copie" : "membres.copier")}
        </button>
      </div>
    </div>
  );
}

function FormulaireInvitation({ executer }: { executer: (action: () => Promise<void>) => void }) {
  const { t } = useTranslation();
  const idEmail = useId();
  const [email, setEmail] = useState("");
  const [role, setRole] = useState<Role>("chiffreur");
  const [lien, setLien] = useState<string | null>(null);

  const envoyer = (evenement: SyntheticEvent) => {
    evenement.preventDefault();
    executer(async () => {
      setLien(null);
      setLien(await equipe.inviter(email.trim(), role));
      setEmail("");
    });
  };

  return (
    <form className="formulaire-invitation" onSubmit={envoyer}>
      <h3>{t("membres.inviter")}</h3>
      <div className="formulaire-invitation-ligne">
        <div className="champ">
          <label htmlFor={idEmail}>{t("compte.champs.email")}</label>
          <input
            id={idEmail}
            type="email"
            required
            dir="ltr"
            placeholder={t("membres.emailIndication")}
            value={email}
            onChange={(e) => {
              setEmail(e.target.value);
            }}
          />
        </div>
        <ChoixRole valeur={role} libelle={t("membres.role")} onChange={setRole} />
        <button type="submit" className="bouton bouton-principal">
          {t("membres.creerLien")}
        </button>
      </div>
      {lien && <LienCree lien={lien} />}
    </form>
  );
}

export function RubriqueEquipe() {
  const { t, i18n } = useTranslation();
  const moi = useSession((session) => session.moi);
  const admin = moi?.organisation.role === "admin";
  const [listes, setListes] = useState<Listes | null>(null);
  const [erreur, setErreur] = useState<string | null>(null);

  const recharger = useCallback(
    () =>
      equipe.lireMembres().then(setListes, (echec: unknown) => {
        setErreur(messageErreurEquipe(t, echec));
      }),
    [t],
  );

  useEffect(() => {
    void recharger();
  }, [recharger]);

  const executer = (action: () => Promise<void>) => {
    setErreur(null);
    void action()
      .catch((echec: unknown) => {
        setErreur(messageErreurEquipe(t, echec));
      })
      .then(recharger);
  };

  const langue = langueCourante(i18n);
  return (
    <div className="rubrique-equipe">
      <h3>{t("membres.titre")}</h3>
      <p className="texte-secondaire">{t("membres.texte")}</p>
      {erreur && (
        <p className="message-erreur" role="alert">
          {erreur}
        </p>
      )}
      {listes === null ? (
        !erreur && (
          <span
            className="roue roue-sombre"
            role="progressbar"
            aria-label={t("compte.synchro.chargement")}
          />
        )
      ) : (
        <>
          <table className="tableau-membres">
            <tbody>
              {listes.membres.map((membre) => {
                const soi = membre.utilisateurId === moi?.utilisateur.id;
                return (
                  <tr key={membre.utilisateurId}>
                    <td>
                      {membre.nom}
                      {soi && ` (${t("membres.vous")})`}
                    </td>
                    <td dir="ltr">{membre.email}</td>
                    <td>
                      {admin ? (
                        <ChoixRole
                          valeur={membre.role}
                          libelle={t("membres.role")}
                          onChange={(role) => {
                            executer(() => equipe.changerRole(membre.utilisateurId, role));
                          }}
                        />
                      ) : (
                        t(`compte.roles.${membre.role}`)
                      )}
                    </td>
                    <td>
                      {(admin || soi) && (
                        <button
                          type="button"
                          className="bouton bouton-petit bouton-danger"
                          onClick={() => {
                            executer(() => equipe.retirer(membre.utilisateurId));
                          }}
                        >
                          {t(soi ? "membres.quitter" : "membres.retirer")}
                        </button>
                      )}
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
          {admin && (
            <>
              <h3>{t("membres.invitationsEnCours")}</h3>
              <ul className="invitations-en-cours">
                {listes.invitations.map((invitation) => (
                  <li key={invitation.id}>
                    <span dir="ltr">{invitation.email}</span> ·{" "}
                    {t(`compte.roles.${invitation.role}`)} ·{" "}
                    {t("membres.expire", { date: date(invitation.expireLe, langue) })}
                    <button
                      type="button"
                      className="bouton bouton-petit"
                      onClick={() => {
                        executer(() => equipe.annulerInvitation(invitation.id));
                      }}
                    >
                      {t("membres.annuler")}
                    </button>
                  </li>
                ))}
              </ul>
              <FormulaireInvitation executer={executer} />
            </>
          )}
        </>
      )}
    </div>
  );
}
