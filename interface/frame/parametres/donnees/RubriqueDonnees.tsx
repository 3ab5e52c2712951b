// The data area: the company's price-sharing choice (changed by administrators only), the
// demonstration project, and the backups of local data that conflicts set aside on this device,
// each downloadable as JSON.
import { useCallback, useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { equipe, type Partage } from "../../../session/equipe";
import { listerSauvegardes, type Sauvegarde } from "../../../synchro/sauvegardes";
import { useSession } from "../../../session/session";
import { stockage } from "../../../store/stockage";
import { date } from "../../../commun/format";
import { langueCourante } from "../../../commun/i18n/traduction";
import { BoutonDemo } from "../../../projects/BoutonDemo";
import "../equipe/equipe.css";

function PartagePrix() {
  const { t, i18n } = useTranslation();
  const admin = useSession((session) => session.moi?.organisation.role === "admin");
  const [partage, setPartage] = useState<Partage | null>(null);
  const [erreur, setErreur] = useState(false);

  const recharger = useCallback(
    () =>
      equipe.lirePartage().then(setPartage, () => {
        setErreur(true);
      }),
    [],
  );

  useEffect(() => {
    void recharger();
  }, [recharger]);

  const changer = (valeur: boolean) => {
    setErreur(false);
    void equipe
      .changerPartage(valeur)
      .catch(() => {
        setErreur(true);
      })
      .then(recharger);
  };

  return (
    <div className="carte-rubrique">
      <h3>{t("parametres.partage.titre")}</h3>
      <p className="texte-secondaire">{t("parametres.partage.texte")}</p>
      <label className="case-partage">
        <input
          type="checkbox"
          checked={partage?.partageDonnees ?? false}
          disabled={!admin || partage === null}
          onChange={(e) => {
            changer(e.target.checked);
          }}
        />
        <span>
          {t("parametres.partage.accord")}
          <br />
          <small className="texte-secondaire">{t("parametres.partage.detail")}</small>
        </span>
      </label>
      {partage?.partageDonnees && partage.partageAccordeLe && (
        <p>
          {t("parametres.partage.depuis", {
            date: date(partage.partageAccordeLe, langueCourante(i18n)),
          })}
        </p>
      )}
      {!admin && <p className="avis">{t("parametres.partage.reserveAdmin")}</p>}
      {erreur && (
        <p className="message-erreur" role="alert">
          {t("parametres.partage.erreur")}
        </p>
      )}
    </div>
  );
}

function telecharger(sauvegarde: Sauvegarde) {
  const contenu = JSON.stringify(
    { raison: sauvegarde.raison, contenu: sauvegarde.contenu },
    null,
    2,
  );
  const adresse = URL.createObjectURL(new Blob([contenu], { type: "application/json" }));
  const lien = document.createElement("a");
  lien.href = adresse;
  lien.download = `korvane-sauvegarde-${sauvegarde.date.replaceAll(":", "-")}.json`;
  lien.click();
  URL.revokeObjectURL(adresse);
}

function Sauvegardes() {
  const { t, i18n } = useTranslation();
  const [sauvegardes] = useState(() => listerSauvegardes(stockage));
  const langue = langueCourante(i18n);
  return (
    <div className="carte-rubrique" id="sauvegardes">
      <h3>{t("parametres.sauvegardes.titre")}</h3>
      <p className="texte-secondaire">{t("parametres.sauvegardes.texte")}</p>
      {sauvegardes.length === 0 ? (
        <p>{t("parametres.sauvegardes.aucune")}</p>
      ) : (
        <ul className="invitations-en-cours">
          {sauvegardes.map((sauvegarde) => (
            <li key={sauvegarde.cle}>
              <span>{date(sauvegarde.date, langue)}</span>·
              <span dir="ltr">{sauvegarde.raison}</span>
              <button
                type="button"
                className="bouton bouton-petit"
                onClick={() => {
                  telecharger(sauvegarde);
                }}
              >
                {t("parametres.sauvegardes.telecharger")}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

function Demonstration() {
  const { t } = useTranslation();
  return (
    <div className="carte-rubrique">
      <h3>{t("demo.carteTitre")}</h3>
      <p className="texte-secondaire">{t("demo.carteTexte")}</p>
      <BoutonDemo />
    </div>
  );
}

export function RubriqueDonnees() {
  return (
    <>
      <PartagePrix />
      <Demonstration />
      <Sauvegardes />
    </>
  );
}
