// The selected claim beside its items: number and status, period end, the adjustment coefficient
// typed or computed from the month's indices, the amounts down to the net payable, and the
// actions its status allows.
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { date as dateLocale } from "../../commun/format";
import type { CodeLangue } from "../../commun/i18n/traduction";
import type { FormuleRevision, Situation, StatutSituation } from "../../enregistrements/situations";
import type { CoefficientRevision, ResultatSituation } from "../../valeurs/execution";
import { lignesRecap } from "./document";
import { formaterMontant } from "../../valeurs/format";
import { ChampSaisie } from "./ChampSaisie";
import { avecVirgule, lireCoefficient, lireDate, lirePositif, type NoyauLecture } from "./lectures";
import type { ChampsSituation } from "./operations";

interface ProprietesPanneau {
  readonly noyau: NoyauLecture;
  readonly situation: Situation;
  readonly resultat: ResultatSituation | undefined;
  /** The amounts are those of the record before the last change, the new ones on their way. */
  readonly enCours: boolean;
  /** The series cannot be computed: a number does not read. */
  readonly erreurCalcul: boolean;
  readonly formule: FormuleRevision | undefined;
  readonly revision: CoefficientRevision | undefined;
  readonly tauxTva: string;
  readonly devise: string;
  readonly langue: CodeLangue;
  readonly ecriture: boolean;
  readonly statuts: readonly StatutSituation[];
  readonly derniere: boolean;
  readonly modifier: (champs: ChampsSituation) => void;
  readonly definirIndice: (code: string, valeur: string) => void;
  readonly changerStatut: (statut: StatutSituation) => void;
  readonly supprimer: () => void;
  /** The document's buttons: workbook and print. */
  readonly documents: ReactNode;
}

export function PanneauSituation(p: ProprietesPanneau) {
  const { t } = useTranslation();
  const { situation, resultat, revision } = p;
  const brouillon = situation.statut === "brouillon" && p.ecriture;
  const argent = (texte: string) => formaterMontant(texte, p.devise, p.langue);
  const manuel = revision === undefined || revision.etat === "manuel";
  return (
    <aside
      className="panneau-situation"
      aria-label={t("situations.onglet", { numero: situation.numero })}
    >
      <header>
        <h3>{t("situations.onglet", { numero: situation.numero })}</h3>
        <span className={`statut-situation statut-${situation.statut}`}>
          {t(`situations.statuts.${situation.statut}`)}
        </span>
      </header>
      <ChampSaisie
        libelle={t("situations.date")}
        type="date"
        valeur={situation.date}
        lire={lireDate}
        desactive={!brouillon}
        valider={(date) => {
          p.modifier({ date });
        }}
      />
      {manuel ? (
        <ChampSaisie
          libelle={t("situations.revision")}
          infobulle={t("situations.revisionAide")}
          valeur={situation.coefficientRevision}
          afficher={avecVirgule}
          lire={(texte) => lireCoefficient(p.noyau, texte)}
          desactive={!brouillon}
          valider={(coefficientRevision) => {
            p.modifier({ coefficientRevision });
          }}
        />
      ) : (
        <fieldset className="indices-situation">
          <legend>{t("situations.indicesDuMois")}</legend>
          {(p.formule?.termes ?? []).map((terme) => {
            const code = terme.code.trim().toUpperCase();
            return (
              <ChampSaisie
                key={code}
                libelle={
                  <>
                    <bdi>{code}</bdi> ({t("situations.formule.baseCourte", { base: terme.base })})
                  </>
                }
                valeur={situation.indices?.[code] ?? ""}
                afficher={avecVirgule}
                lire={(texte) => lirePositif(p.noyau, texte)}
                desactive={!brouillon}
                valider={(valeur) => {
                  p.definirIndice(code, valeur);
                }}
              />
            );
          })}
          <p className={revision.etat === "formule" ? "coefficient-calcule" : "avis"} role="status">
            {revision.etat === "formule"
              ? t("situations.coefficientCalcule", {
                  coefficient: avecVirgule(revision.coefficient),
                })
              : t(`situations.etatsRevision.${revision.etat}`)}
          </p>
        </fieldset>
      )}
      {p.erreurCalcul ? (
        <p className="avis" role="alert">
          {t("situations.erreurCalcul")}
        </p>
      ) : (
        <dl className="recap-situation" aria-busy={p.enCours || resultat === undefined}>
          {(resultat ? lignesRecap(resultat) : []).map(([ligne, montant]) => (
            <div key={ligne} className={`recap-${ligne}`} data-recap={ligne}>
              <dt>
                {ligne === "tva"
                  ? t("situations.recap.tva", { taux: avecVirgule(p.tauxTva || "0") })
                  : t(`situations.recap.${ligne}`)}
              </dt>
              <dd className="nombre">{argent(montant)}</dd>
            </div>
          ))}
        </dl>
      )}
      {resultat?.plafonnee && (
        <p className="avis avis-plafond" role="alert">
          {t("situations.plafonnee")}
        </p>
      )}
      <div className="actions-situation">
        {p.ecriture &&
          p.statuts.map((statut) => (
            <button
              key={statut}
              type="button"
              className={statut === "brouillon" ? "bouton" : "bouton bouton-principal"}
              onClick={() => {
                p.changerStatut(statut);
              }}
            >
              {t(`situations.actions.${statut}`)}
            </button>
          ))}
        {p.ecriture && p.derniere && situation.statut === "brouillon" && (
          <button type="button" className="bouton bouton-danger" onClick={p.supprimer}>
            {t("situations.supprimer")}
          </button>
        )}
      </div>
      <div className="actions-situation">{p.documents}</div>
      <footer className="texte-secondaire">
        {t("situations.datee", { date: dateLocale(situation.date, p.langue) })}
      </footer>
    </aside>
  );
}
