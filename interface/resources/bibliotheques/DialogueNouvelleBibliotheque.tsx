// The new library dialog: a starting point (base catalogue, empty, copy of a library, a supplier's
// file), then the name, area, currency and period.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { nomDevise } from "../../commun/format";
import { langueCourante } from "../../commun/i18n/traduction";
import { DEVISES } from "../../commun/pays";
import type { EtatRessources } from "../../enregistrements/ressources";
import { bibliothequeDefaut } from "../bibliotheques";
import { DEPARTS, type DemandeBibliotheque, type DepartBibliotheque } from "./creation";

interface ProprietesDialogue {
  readonly etat: EtatRessources;
  /** The company's currency, proposed for a new library. */
  readonly deviseEntreprise: string;
  readonly maintenant: () => Date;
  readonly creer: (demande: DemandeBibliotheque) => void;
  readonly fermer: () => void;
}

export function DialogueNouvelleBibliotheque(p: ProprietesDialogue) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const dialogue = useRef<HTMLDialogElement>(null);
  const [depart, setDepart] = useState<DepartBibliotheque>("vide");
  const [nom, setNom] = useState("");
  const [zone, setZone] = useState("");
  const [devise, setDevise] = useState(p.deviseEntreprise);
  const [periode, setPeriode] = useState(() => String(p.maintenant().getFullYear()));
  const [source, setSource] = useState<string | null>(() => bibliothequeDefaut(p.etat) ?? null);

  useEffect(() => {
    dialogue.current?.showModal();
  }, []);

  const sourceConnue = source !== null && p.etat.bibliotheques[source] !== undefined;
  const possible = depart !== "copie" || sourceConnue;

  return (
    <dialog
      ref={dialogue}
      className="dialogue-confirmation dialogue-bibliotheque"
      aria-labelledby="nouvelle-bibliotheque-titre"
      onCancel={(evenement) => {
        evenement.preventDefault();
        p.fermer();
      }}
    >
      <form
        className="dialogue-contenu"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          if (!possible) return;
          p.creer({ depart, nom, zone, devise, periode, source });
        }}
      >
        <h2 id="nouvelle-bibliotheque-titre">{t("bibliotheques.nouvelle.titre")}</h2>
        <p className="texte-secondaire">{t("bibliotheques.nouvelle.texte")}</p>
        <fieldset className="departs-bibliotheque">
          <legend className="legende-departs">{t("bibliotheques.nouvelle.depart")}</legend>
          {DEPARTS.map((choix) => (
            <label key={choix} className="depart-bibliotheque" data-choisi={choix === depart}>
              <input
                type="radio"
                name="depart"
                value={choix}
                checked={choix === depart}
                onChange={() => {
                  setDepart(choix);
                }}
              />
              <span className="depart-titre">{t(`bibliotheques.departs.${choix}.titre`)}</span>
              <span className="texte-secondaire">{t(`bibliotheques.departs.${choix}.texte`)}</span>
            </label>
          ))}
        </fieldset>
        {depart === "copie" && (
          <div className="champ">
            <label htmlFor="nouvelle-bibliotheque-source">{t("bibliotheques.copierDepuis")}</label>
            <select
              id="nouvelle-bibliotheque-source"
              value={source ?? ""}
              onChange={(evenement) => {
                setSource(evenement.target.value);
              }}
            >
              {p.etat.ordreBibliotheques.map((id) => {
                const bibliotheque = p.etat.bibliotheques[id];
                if (!bibliotheque) return null;
                const nombre = Object.keys(bibliotheque.prix).length;
                return (
                  <option key={id} value={id}>
                    {`${bibliotheque.nom || t("ressources.bibliotheques.sansNom")} · ${String(nombre)} ${t("bibliotheques.prix")}`}
                  </option>
                );
              })}
            </select>
          </div>
        )}
        <div className="champs-bibliotheque">
          <div className="champ">
            <label htmlFor="nouvelle-bibliotheque-nom">{t("bibliotheques.champs.nom")}</label>
            <input
              id="nouvelle-bibliotheque-nom"
              value={nom}
              autoComplete="off"
              placeholder={t("bibliotheques.indications.nom")}
              onChange={(evenement) => {
                setNom(evenement.target.value);
              }}
            />
          </div>
          <div className="champ">
            <label htmlFor="nouvelle-bibliotheque-zone">{t("bibliotheques.champs.zone")}</label>
            <input
              id="nouvelle-bibliotheque-zone"
              value={zone}
              autoComplete="off"
              placeholder={t("bibliotheques.indications.zone")}
              onChange={(evenement) => {
                setZone(evenement.target.value);
              }}
            />
          </div>
          {(depart === "vide" || depart === "fichier") && (
            <div className="champ">
              <label htmlFor="nouvelle-bibliotheque-devise">
                {t("bibliotheques.champs.devise")}
              </label>
              <select
                id="nouvelle-bibliotheque-devise"
                value={devise}
                onChange={(evenement) => {
                  setDevise(evenement.target.value);
                }}
              >
                {[...new Set([p.deviseEntreprise, ...DEVISES])].map((code) => (
                  <option key={code} value={code}>
                    {`${code} · ${nomDevise(code, langue)}`}
                  </option>
                ))}
              </select>
            </div>
          )}
          <div className="champ">
            <label htmlFor="nouvelle-bibliotheque-periode">
              {t("bibliotheques.champs.periode")}
            </label>
            <input
              id="nouvelle-bibliotheque-periode"
              value={periode}
              autoComplete="off"
              onChange={(evenement) => {
                setPeriode(evenement.target.value);
              }}
            />
          </div>
        </div>
        <div className="dialogue-boutons">
          <button type="button" className="bouton" onClick={p.fermer}>
            {t("confirmation.annuler")}
          </button>
          <button type="submit" className="bouton bouton-principal" disabled={!possible}>
            {depart === "fichier" ? t("bibliotheques.creerEtImporter") : t("bibliotheques.creer")}
          </button>
        </div>
      </form>
    </dialog>
  );
}
