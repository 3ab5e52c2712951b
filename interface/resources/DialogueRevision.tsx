// The mass revision dialog: a scope (every shown resource, or one family), a variation in
// percent, a preview of the first 8 new prices as the core computes them, and one recorded change
// for all.
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { langueCourante } from "../commun/i18n/traduction";
import type { Bibliotheque, Ressource } from "../enregistrements/ressources";
import { formaterMontant } from "../valeurs/format";
import { lireVariation, prixRevises, reviserPrix, type NoyauRevision } from "./revision";
import { useRessources } from "./ressources";

interface ProprietesDialogueRevision {
  readonly bibliotheque: Bibliotheque;
  /** The shown resources, in catalogue order. */
  readonly ressources: readonly Ressource[];
  readonly noyau: NoyauRevision;
  readonly maintenant: () => Date;
  readonly fermer: () => void;
}

const APERCU = 8;

export function DialogueRevision(p: ProprietesDialogueRevision) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const dialogue = useRef<HTMLDialogElement>(null);
  const [perimetre, setPerimetre] = useState("");
  const [saisie, setSaisie] = useState("5");
  const { bibliotheque, ressources, noyau } = p;

  useEffect(() => {
    dialogue.current?.showModal();
  }, []);

  const avecPrix = ressources.filter((r) => bibliotheque.prix[r.id]);
  const familles = [...new Set(avecPrix.flatMap((r) => r.famille ?? []))];
  const concernees = perimetre === "" ? avecPrix : avecPrix.filter((r) => r.famille === perimetre);
  const variation = lireVariation(saisie);
  const apercu = concernees.slice(0, APERCU);
  const anciens = Object.fromEntries(
    apercu.map((r) => [r.id, bibliotheque.prix[r.id]?.valeur ?? ""]),
  );
  const nouveaux =
    variation === undefined ? {} : prixRevises(noyau, anciens, variation, bibliotheque.devise);
  const montant = (valeur: string | null | undefined) =>
    valeur ? formaterMontant(valeur, bibliotheque.devise, langue) : "—";

  const appliquer = () => {
    if (variation === undefined || concernees.length === 0) return;
    const ids = concernees.map((r) => r.id);
    const horodatage = p.maintenant().toISOString();
    useRessources
      .getState()
      .appliquer((etat) => reviserPrix(etat, bibliotheque.id, ids, variation, horodatage, noyau));
    p.fermer();
  };

  return (
    <dialog
      ref={dialogue}
      className="dialogue-confirmation dialogue-revision"
      aria-labelledby="revision-titre"
      onCancel={(evenement) => {
        evenement.preventDefault();
        p.fermer();
      }}
    >
      <form
        className="dialogue-contenu"
        onSubmit={(evenement) => {
          evenement.preventDefault();
          appliquer();
        }}
      >
        <h2 id="revision-titre">{t("ressources.revision.titre")}</h2>
        <p className="texte-secondaire">{t("ressources.revision.texte")}</p>
        <div className="champ">
          <label htmlFor="revision-perimetre">{t("ressources.revision.perimetre")}</label>
          <select
            id="revision-perimetre"
            value={perimetre}
            onChange={(evenement) => {
              setPerimetre(evenement.target.value);
            }}
          >
            <option value="">{t("ressources.revision.toutes", { nombre: avecPrix.length })}</option>
            {familles.map((famille) => (
              <option key={famille} value={famille}>
                {`${famille} (${String(avecPrix.filter((r) => r.famille === famille).length)})`}
              </option>
            ))}
          </select>
        </div>
        <div className="champ">
          <label htmlFor="revision-variation">{t("ressources.revision.variation")}</label>
          <input
            id="revision-variation"
            dir="ltr"
            value={saisie}
            autoComplete="off"
            aria-invalid={variation === undefined}
            onChange={(evenement) => {
              setSaisie(evenement.target.value);
            }}
          />
          {variation === undefined && (
            <p className="message-erreur" role="alert">
              {t("ressources.revision.invalide")}
            </p>
          )}
        </div>
        <p className="apercu-revision-titre">
          {t("ressources.revision.apercu", { nombre: concernees.length })}
          <span className="texte-secondaire">
            {" "}
            {t("ressources.revision.exact", { devise: bibliotheque.devise })}
          </span>
        </p>
        <table className="tableau apercu-revision">
          <thead>
            <tr>
              <th>{t("ressources.colonnes.code")}</th>
              <th>{t("ressources.colonnes.designation")}</th>
              <th className="colonne-montant">{t("ressources.revision.ancien")}</th>
              <th className="colonne-montant">{t("ressources.revision.nouveau")}</th>
            </tr>
          </thead>
          <tbody>
            {apercu.map((r) => (
              <tr key={r.id}>
                <td>{r.code}</td>
                <td>{r.designation}</td>
                <td className="colonne-montant">
                  <bdi dir="ltr">{montant(anciens[r.id])}</bdi>
                </td>
                <td className="colonne-montant" data-nouveau-prix="">
                  <bdi dir="ltr">{montant(nouveaux[r.id] ?? anciens[r.id])}</bdi>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        {concernees.length > APERCU && (
          <p className="texte-secondaire">
            {t("ressources.revision.autres", { nombre: concernees.length - APERCU })}
          </p>
        )}
        <div className="dialogue-boutons">
          <button type="button" className="bouton" onClick={p.fermer}>
            {t("confirmation.annuler")}
          </button>
          <button
            type="submit"
            className="bouton bouton-principal"
            disabled={variation === undefined || concernees.length === 0}
          >
            {t("ressources.revision.appliquer", { nombre: concernees.length })}
          </button>
        </div>
      </form>
    </dialog>
  );
}
