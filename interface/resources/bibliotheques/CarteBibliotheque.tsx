// One library's card: type, default mark, duplicate, delete, its editable fields, coverage of the
// catalogue, projects using it, whether the Resources page shows it, its export and the import
// of a supplier's prices into it.
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { confirmer } from "../../commun/confirmation/confirmation";
import { date, nomDevise } from "../../commun/format";
import { langueCourante } from "../../commun/i18n/traduction";
import { DEVISES } from "../../commun/pays";
import type { Bibliotheque, EtatRessources } from "../../enregistrements/ressources";
import {
  couverture,
  modifierBibliotheque,
  projetsUtilisant,
  refusSuppressionBibliotheque,
  rendreActive,
  rendreParDefaut,
  supprimerBibliotheque,
  type ChampsBibliotheque,
} from "../bibliotheques";
import { estEditable } from "../prixBibliotheque";
import { useRessources } from "../ressources";
import { dupliquerEnEntreprise } from "./creation";

export interface ProjetConnu {
  readonly id: string;
  readonly nom: string;
}

interface ProprietesCarte {
  readonly etat: EtatRessources;
  readonly bibliotheque: Bibliotheque;
  readonly projets: readonly ProjetConnu[];
  readonly nouvelId: () => string;
  readonly exporter: (bibliothequeId: string) => void;
  readonly importer: (bibliothequeId: string) => void;
}

type ChampTexte = "nom" | "zone" | "periode";

/** A text field committed on leaving it or on Enter when its trimmed value changed. */
function ChampCarte(p: {
  readonly id: string;
  readonly libelle: string;
  readonly valeur: string;
  readonly indication?: string;
  readonly enregistrer: (valeur: string) => void;
}) {
  const [saisie, setSaisie] = useState(p.valeur);
  const valider = () => {
    const texte = saisie.trim();
    if (texte !== p.valeur) p.enregistrer(texte);
    setSaisie(texte);
  };
  return (
    <div className="champ champ-carte">
      <label htmlFor={p.id}>{p.libelle}</label>
      <input
        id={p.id}
        value={saisie}
        placeholder={p.indication}
        autoComplete="off"
        onChange={(evenement) => {
          setSaisie(evenement.target.value);
        }}
        onBlur={valider}
        onKeyDown={(evenement) => {
          if (evenement.key === "Enter") valider();
          if (evenement.key === "Escape") setSaisie(p.valeur);
        }}
      />
    </div>
  );
}

export function CarteBibliotheque({
  etat,
  bibliotheque,
  projets,
  nouvelId,
  exporter,
  importer,
}: ProprietesCarte) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const { appliquer } = useRessources.getState();
  const { id } = bibliotheque;
  const parDefaut = etat.ordreBibliotheques[0] === id;
  const active = etat.bibliothequeActive === id;
  const ids = projets.map((projet) => projet.id);
  const utilisateurs = new Set(projetsUtilisant(etat, id, ids));
  const noms = projets.filter((projet) => utilisateurs.has(projet.id)).map((p) => p.nom);
  const refus = refusSuppressionBibliotheque(etat, id, ids);
  const { renseignes, total, plusAncien, plusRecent } = couverture(etat, id);
  const pourcent = total === 0 ? 0 : Math.round((100 * renseignes) / total);
  const nombrePrix = Object.keys(bibliotheque.prix).length;
  const nom = bibliotheque.nom || t("ressources.bibliotheques.sansNom");
  const origine = bibliotheque.origine ?? { type: "entreprise" as const };
  const aideType =
    origine.type === "importee"
      ? t("bibliotheques.typesAide.importee", {
          fichier: origine.fichier || "—",
          date: date(origine.le, langue),
        })
      : origine.type === "korvane"
        ? t(`bibliotheques.typesAide.${origine.mode}`, { periode: origine.periode })
        : t("bibliotheques.typesAide.entreprise");
  const modifier = (champs: ChampsBibliotheque) => {
    appliquer((courant) => modifierBibliotheque(courant, id, champs));
  };
  const champ = (cle: ChampTexte, indication?: string) => (
    <ChampCarte
      key={`${cle}-${bibliotheque[cle]}`}
      id={`bibliotheque-${id}-${cle}`}
      libelle={t(`bibliotheques.champs.${cle}`)}
      valeur={bibliotheque[cle]}
      enregistrer={(valeur) => {
        modifier({ [cle]: valeur });
      }}
      {...(indication === undefined ? {} : { indication })}
    />
  );

  const [refusMontre, setRefusMontre] = useState(false);
  const supprimer = async () => {
    setRefusMontre(refus !== undefined);
    if (refus) return;
    if (nombrePrix > 0) {
      const oui = await confirmer({
        titre: t("bibliotheques.confirmation.titre"),
        message: t("bibliotheques.confirmation.message", { nom, count: nombrePrix }),
        ton: "danger",
        annulable: true,
      });
      if (!oui) return;
    }
    appliquer((courant) => supprimerBibliotheque(courant, id, ids));
  };

  return (
    <article
      className={`carte-bibliotheque${parDefaut ? " par-defaut" : ""}`}
      aria-labelledby={`bibliotheque-${id}-titre`}
      data-bibliotheque={id}
    >
      <header className="carte-bibliotheque-entete">
        <h3 id={`bibliotheque-${id}-titre`} className="texte-coupe">
          {nom}
        </h3>
        <span className="puce-type" tabIndex={0} data-infobulle={aideType}>
          {t(`ressources.bibliotheques.types.${origine.type}`)}
        </span>
        {parDefaut ? (
          <span
            className="badge-defaut"
            tabIndex={0}
            data-infobulle={t("bibliotheques.parDefautAide")}
          >
            {t("bibliotheques.parDefaut")}
          </span>
        ) : (
          <button
            type="button"
            className="bouton bouton-discret"
            data-infobulle={t("bibliotheques.parDefautAide")}
            onClick={() => {
              appliquer((courant) => rendreParDefaut(courant, id, ids));
            }}
          >
            {t("bibliotheques.definirParDefaut")}
          </button>
        )}
      </header>
      <div className="carte-bibliotheque-champs">
        {champ("nom", t("bibliotheques.indications.nom"))}
        {champ("zone", t("bibliotheques.indications.zone"))}
        <div className="champ champ-carte">
          <label htmlFor={`bibliotheque-${id}-devise`}>{t("bibliotheques.champs.devise")}</label>
          <select
            id={`bibliotheque-${id}-devise`}
            value={bibliotheque.devise}
            onChange={(evenement) => {
              modifier({ devise: evenement.target.value });
            }}
          >
            {[...new Set([bibliotheque.devise, ...DEVISES])].map((code) => (
              <option key={code} value={code}>
                {`${code} · ${nomDevise(code, langue)}`}
              </option>
            ))}
          </select>
        </div>
        {champ("periode")}
      </div>
      <div className="carte-bibliotheque-couverture">
        <div className="ligne-couverture">
          <span>{t("bibliotheques.couverture")}</span>
          <span className={pourcent < 100 ? "couverture-incomplete" : undefined} dir="ltr">
            {`${String(renseignes)} / ${String(total)} · ${String(pourcent)} %`}
          </span>
        </div>
        <progress max={100} value={pourcent} aria-label={t("bibliotheques.couverture")} />
        {plusAncien !== undefined && plusRecent !== undefined && (
          <p className="texte-secondaire">
            {plusAncien.slice(0, 10) === plusRecent.slice(0, 10)
              ? t("bibliotheques.prixDu", { date: date(plusAncien, langue) })
              : t("bibliotheques.prixEntre", {
                  debut: date(plusAncien, langue),
                  fin: date(plusRecent, langue),
                })}
          </p>
        )}
      </div>
      <dl className="carte-bibliotheque-details">
        <dt>{t("bibliotheques.projets")}</dt>
        <dd
          tabIndex={noms.length > 0 ? 0 : undefined}
          data-infobulle={noms.length > 0 ? noms.join(" · ") : undefined}
        >
          {utilisateurs.size}
        </dd>
        <dt>{t("bibliotheques.affichee")}</dt>
        <dd>
          {active ? (
            <span className="marque-active">{t("bibliotheques.active")}</span>
          ) : (
            <button
              type="button"
              className="bouton bouton-discret"
              onClick={() => {
                appliquer((courant) => rendreActive(courant, id));
              }}
            >
              {t("bibliotheques.rendreActive")}
            </button>
          )}
        </dd>
      </dl>
      <footer className="carte-bibliotheque-actions">
        {estEditable(bibliotheque) && (
          <button
            type="button"
            className="bouton"
            data-infobulle={t("ressources.tarif.titre")}
            data-infobulle-detail={t("ressources.tarif.aideBouton")}
            onClick={() => {
              importer(id);
            }}
          >
            {t("ressources.tarif.bouton")}
          </button>
        )}
        <button
          type="button"
          className="bouton"
          data-infobulle={t("bibliotheques.exporterAide")}
          onClick={() => {
            exporter(id);
          }}
        >
          {t("bibliotheques.exporter")}
        </button>
        <button
          type="button"
          className="bouton"
          data-infobulle={t("bibliotheques.dupliquerAide")}
          onClick={() => {
            const copie = `${bibliotheque.nom} ${t("ressources.copie")}`.trim();
            appliquer((courant) => dupliquerEnEntreprise(courant, id, nouvelId(), copie));
          }}
        >
          {t("bibliotheques.dupliquer")}
        </button>
        <button
          type="button"
          className="bouton bouton-danger"
          aria-disabled={refus !== undefined}
          data-infobulle={t("bibliotheques.supprimer")}
          data-infobulle-detail={
            refus ? t(`bibliotheques.raisons.${refus}`) : t("ressources.infobulles.annulable")
          }
          onClick={() => void supprimer()}
        >
          {t("bibliotheques.supprimer")}
        </button>
      </footer>
      {refusMontre && refus && (
        <p className="message-erreur" role="alert">
          {t(`bibliotheques.raisons.${refus}`)}
        </p>
      )}
    </article>
  );
}
