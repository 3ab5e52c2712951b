// The signed-in user at the bottom of the navigation, with the account menu.
import { useTranslation } from "react-i18next";
import { changerLangue, langueCourante, LANGUES } from "../i18n/traduction";
import { MenuDeroulant } from "../MenuDeroulant";
import type { Moi, Role } from "../../store/session";
import type { EtatSynchro } from "../../store/synchro";
import { initiales } from "./initiales";

const TEINTE_ALERTE = new Set<EtatSynchro>(["hors_ligne", "erreur", "lecture_seule"]);

function teintePastille(etat: EtatSynchro): "alerte" | "activite" | "ok" {
  if (TEINTE_ALERTE.has(etat)) return "alerte";
  return etat === "enregistrement" ? "activite" : "ok";
}

interface Proprietes {
  moi: Moi | null;
  synchro: { etat: EtatSynchro; conflits: number };
  replie: boolean;
  deconnecter: () => void;
  changerEntreprise: (organisationId: string) => void;
  /** Opens the view listing the versions that conflicts set aside on this device. */
  voirSauvegardes: () => void;
}

export function BlocCompte({
  moi,
  synchro,
  replie,
  deconnecter,
  changerEntreprise,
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
                <button
                  type="button"
                  role="menuitem"
                  className="menu-entree"
                  onClick={() => {
                    fermer();
                    voirSauvegardes();
                  }}
                >
                  {t("compte.synchro.voirSauvegardes")}
                </button>
                <div className="menu-separateur" />
              </>
            )}
            {organisations.length > 1 && (
              <div role="group" aria-label={t("compte.changerEntreprise")}>
                <div className="menu-titre">{t("compte.changerEntreprise")}</div>
                {organisations.map((autre) => (
                  <button
                    key={autre.organisationId}
                    type="button"
                    role="menuitemradio"
                    aria-checked={autre.organisationId === organisation.organisationId}
                    className="menu-entree"
                    onClick={() => {
                      fermer();
                      if (autre.organisationId !== organisation.organisationId) {
                        changerEntreprise(autre.organisationId);
                      }
                    }}
                  >
                    <bdi>{autre.nom}</bdi>
                    <span className="menu-secondaire">{role(autre.role)}</span>
                  </button>
                ))}
              </div>
            )}
            <div role="group" aria-label={t("langue")}>
              <div className="menu-titre">{t("langue")}</div>
              {LANGUES.map(({ code, nom }) => (
                <button
                  key={code}
                  type="button"
                  role="menuitemradio"
                  aria-checked={code === langue}
                  lang={code}
                  className="menu-entree"
                  onClick={() => {
                    fermer();
                    void changerLangue(i18n, code);
                  }}
                >
                  {nom}
                </button>
              ))}
            </div>
            <div className="menu-separateur" />
            <button
              type="button"
              role="menuitem"
              className="menu-entree"
              onClick={() => {
                fermer();
                deconnecter();
              }}
            >
              {t("compte.deconnexion")}
            </button>
          </>
        )}
      </MenuDeroulant>
    </div>
  );
}
