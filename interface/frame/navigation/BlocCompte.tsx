// The signed-in user at the bottom of the navigation, with the account menu.
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { changerLangue, langueCourante, LANGUES } from "../../commun/i18n/traduction";
import { MenuDeroulant } from "../../commun/MenuDeroulant";
import type { Moi, Role } from "../../session/session";
import type { EtatSynchro } from "../../synchro/etat";
import { initiales } from "./initiales";
import "./navigation.css";

const TEINTE_ALERTE = new Set<EtatSynchro>([
  "hors_ligne",
  "erreur",
  "lecture_seule",
  "entreprise_changee",
]);

function teintePastille(etat: EtatSynchro): "alerte" | "activite" | "ok" {
  if (TEINTE_ALERTE.has(etat)) return "alerte";
  return etat === "enregistrement" ? "activite" : "ok";
}

/** An entry of the account menu: choosing it closes the menu, then acts. */
function EntreeMenu(p: {
  fermer: () => void;
  agir: () => void;
  /** For a choice among several: whether it is the current one. */
  coche?: boolean;
  lang?: string;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      role={p.coche === undefined ? "menuitem" : "menuitemradio"}
      aria-checked={p.coche}
      lang={p.lang}
      className="menu-entree"
      onClick={() => {
        p.fermer();
        p.agir();
      }}
    >
      {p.children}
    </button>
  );
}

interface Proprietes {
  moi: Moi | null;
  synchro: { etat: EtatSynchro; conflits: number };
  replie: boolean;
  deconnecter: () => void;
  changerEntreprise: (organisationId: string) => void;
  /** Opens the password change. */
  changerMotDePasse: () => void;
  /** Opens the view listing the versions that conflicts set aside on this device. */
  voirSauvegardes: () => void;
}

export function BlocCompte({
  moi,
  synchro,
  replie,
  deconnecter,
  changerEntreprise,
  changerMotDePasse,
  voirSauvegardes,
}: Proprietes) {
  const { t, i18n } = useTranslation();
  if (!moi) return <div className="bloc-compte" />;
  const { utilisateur, organisation, organisations } = moi;
  const role = (code: Role) => t(`compte.roles.${code}`);
  const langue = langueCourante(i18n);
  const detailSynchro =
    synchro.conflits > 0
      ? t("compte.synchro.conflits", { count: synchro.conflits })
      : t("compte.synchro.aide");

  return (
    <div className="bloc-compte">
      <MenuDeroulant
        libelle={utilisateur.nom}
        classeBouton="compte-bouton"
        bouton={() => (
          <>
            <span className="compte-avatar" aria-hidden="true">
              {initiales(utilisateur.nom)}
              <span className={`compte-pastille compte-pastille-${teintePastille(synchro.etat)}`} />
            </span>
            {!replie && (
              <span className="compte-textes">
                <bdi className="compte-nom">{utilisateur.nom}</bdi>
                <span className="compte-organisation">
                  <bdi>{organisation.nom}</bdi> · {role(organisation.role)}
                </span>
                {synchro.etat !== "inactif" && (
                  <span
                    className="compte-synchro"
                    data-infobulle={t(`compte.synchro.${synchro.etat}`)}
                    data-infobulle-detail={detailSynchro}
                  >
                    {t(`compte.synchro.${synchro.etat}`)}
                  </span>
                )}
              </span>
            )}
          </>
        )}
      >
        {(fermer) => (
          <>
            <div className="menu-entete" dir="ltr">
              {utilisateur.email}
            </div>
            {synchro.conflits > 0 && (
              <>
                <div className="menu-separateur" />
                <p className="menu-avis">{detailSynchro}</p>
                <EntreeMenu fermer={fermer} agir={voirSauvegardes}>
                  {t("compte.synchro.voirSauvegardes")}
                </EntreeMenu>
                <div className="menu-separateur" />
              </>
            )}
            {organisations.length > 1 && (
              <div role="group" aria-label={t("compte.changerEntreprise")}>
                <div className="menu-titre">{t("compte.changerEntreprise")}</div>
                {organisations.map((autre) => (
                  <EntreeMenu
                    key={autre.organisationId}
                    fermer={fermer}
                    coche={autre.organisationId === organisation.organisationId}
                    agir={() => {
                      if (autre.organisationId !== organisation.organisationId) {
                        changerEntreprise(autre.organisationId);
                      }
                    }}
                  >
                    <bdi>{autre.nom}</bdi>
                    <span className="menu-secondaire">{role(autre.role)}</span>
                  </EntreeMenu>
                ))}
              </div>
            )}
            <div role="group" aria-label={t("langue")}>
              <div className="menu-titre">{t("langue")}</div>
              {LANGUES.map(({ code, nom }) => (
                <EntreeMenu
                  key={code}
                  fermer={fermer}
                  coche={code === langue}
                  lang={code}
                  agir={() => void changerLangue(i18n, code)}
                >
                  {nom}
                </EntreeMenu>
              ))}
            </div>
            <div className="menu-separateur" />
            <EntreeMenu fermer={fermer} agir={changerMotDePasse}>
              {t("compte.motDePasse.titre")}
            </EntreeMenu>
            <EntreeMenu fermer={fermer} agir={deconnecter}>
              {t("compte.deconnexion")}
            </EntreeMenu>
          </>
        )}
      </MenuDeroulant>
    </div>
  );
}
