// How an item's selling price is built: direct cost × numerator / denominator, the exact price and
// the rounded one, then each term with where it comes from.
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { langueCourante } from "../../commun/i18n/traduction";
import type { Arrondi, PrixPoste } from "../../enregistrements/prix";
import type { Nature } from "../../enregistrements/ressources";
import type { CalculPoste } from "../../valeurs/chiffrage";
import { formaterMontant, formaterNombre } from "../../valeurs/format";

const NATURES: readonly Nature[] = ["materiau", "main_oeuvre", "materiel", "sous_traitance"];

interface ProprietesCalculPrix {
  readonly calcul: CalculPoste;
  readonly poste: PrixPoste;
  readonly arrondi: Arrondi;
  readonly devise: string;
  /** The code of a lot, for the profit's origin. */
  readonly codeLot: (id: string) => string;
  /** The direct cost's share of each nature, in percent. */
  readonly parNature: Partial<Record<Nature, string>> | null;
  /** Shown under the text that asks for an assembly. */
  readonly suggestions?: ReactNode;
}

export function CalculPrix({
  calcul,
  poste,
  arrondi,
  devise,
  codeLot,
  parNature,
  suggestions,
}: ProprietesCalculPrix) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const argent = (texte: string) => <bdi dir="ltr">{formaterMontant(texte, devise, langue)}</bdi>;
  const pourcent = (texte: string) =>
    texte.trim() === "" ? "0" : formaterNombre(texte, langue, 3);
  const nombre = (texte: string) => formaterNombre(texte, langue, 6);

  const corps = (): ReactNode => {
    if (calcul.kImpossible) {
      return (
        <p className="texte-danger" role="alert">
          {t("parametres.k.impossible")}
        </p>
      );
    }
    const { prix, debourse } = calcul;
    if (prix === null || debourse === null) {
      return poste.source === "ouvrage" && poste.ouvrageId === null ? (
        <>
          <p className="texte-secondaire">{t("prix.detail.choisirOuvrage")}</p>
          {suggestions}
        </>
      ) : (
        <p className="texte-secondaire">{t("prix.infobulles.aChiffrer")}</p>
      );
    }
    const arrondie = prix.pu !== prix.puExact;
    const { pourcents } = calcul.k;
    const beneficeClasse = calcul.beneficeNegatif ? "benefice-negatif" : undefined;
    const origine =
      calcul.k.origineBenefice === "lot"
        ? t("prix.origine.lot", { lot: codeLot(calcul.k.lotSource ?? "") })
        : t(`prix.origine.${calcul.k.origineBenefice}`);
    return (
      <>
        <p className="calcul-prix-ligne">
          <bdi dir="ltr">
            {formaterMontant(debourse, devise, langue)} × {nombre(prix.numerateur)} /{" "}
            {nombre(prix.denominateur)} ={" "}
            {arrondie ? (
              <>
                {formaterMontant(prix.puExact, devise, langue)} →{" "}
                <strong className="prix-final">{formaterMontant(prix.pu, devise, langue)}</strong>
              </>
            ) : (
              <strong className="prix-final">{formaterMontant(prix.pu, devise, langue)}</strong>
            )}
          </bdi>
        </p>
        <dl className="calcul-prix-termes">
          <dt>{t("prix.colonnes.debourse")}</dt>
          <dd>
            {argent(debourse)} ({t(`prix.sources.${poste.source}`)})
          </dd>
          {parNature && (
            <>
              <dt>{t("prix.detail.parNature")}</dt>
              <dd>
                {NATURES.filter((nature) => parNature[nature] !== undefined)
                  .map(
                    (nature) =>
                      `${t(`ressources.natures.${nature}`)} ${formaterNombre(parNature[nature] ?? "", langue, 1)} %`,
                  )
                  .join(" · ")}
              </dd>
            </>
          )}
          <dt>{t("prix.detail.numerateur")}</dt>
          <dd>
            <bdi dir="ltr">1 + {pourcent(pourcents.fraisChantier)} %</bdi>
          </dd>
          <dt>{t("prix.detail.denominateur")}</dt>
          <dd>
            <bdi dir="ltr">
              1 − ({pourcent(pourcents.fraisGeneraux)} + {pourcent(pourcents.fraisAdministratifs)} +{" "}
              {pourcent(pourcents.aleas)} +{" "}
              <span className={beneficeClasse}>{pourcent(pourcents.benefice)}</span>) %
            </bdi>
          </dd>
          <dt>{t("prix.colonnes.benefice")}</dt>
          <dd>{origine}</dd>
          {arrondie && (
            <>
              <dt>{t("prix.detail.arrondi")}</dt>
              <dd>
                {t(
                  arrondi.sens === "superieur"
                    ? "prix.detail.arrondi_superieur"
                    : "prix.detail.arrondi_proche",
                  { pas: formaterNombre(arrondi.pas, langue, 6) },
                )}
              </dd>
            </>
          )}
        </dl>
        {calcul.beneficeNegatif && (
          <p className="texte-danger" role="alert">
            {t("parametres.k.beneficeNegatif")}
          </p>
        )}
      </>
    );
  };

  return (
    <section className="detail-prix-section" aria-labelledby="detail-prix-calcul">
      <h4 id="detail-prix-calcul">{t("prix.detail.calcul")}</h4>
      {corps()}
    </section>
  );
}
