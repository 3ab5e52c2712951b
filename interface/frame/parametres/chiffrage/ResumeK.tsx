// The preview of a direct cost of 100,000 sold with the company's settings, and the summary of
// the K those percentages give (or the alert when they cannot give one).
import { useTranslation } from "react-i18next";
import { langueCourante } from "../../../commun/i18n/traduction";
import { useParametres } from "../../../pricing/parametres";
import type { ReponseNoyau } from "../../../valeurs/liaison";
import { formaterMontant, formaterNombre } from "../../../valeurs/format";
import { useNoyau } from "../reglages/noyau";

const DEBOURSE_APERCU = "100000";

const ou = <T,>(reponse: ReponseNoyau<T>): T | null => (reponse.ok ? reponse.resultat : null);

export function ResumeK() {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = useNoyau();
  const k = useParametres((etat) => etat.k);
  const arrondi = useParametres((etat) => etat.arrondi);
  const devise = useParametres((etat) => etat.devise);
  const prix = ou(noyau.prixUnitaire(DEBOURSE_APERCU, k, arrondi));
  // K does not depend on the rounding: an invalid step hides the preview, not the summary
  const fraction = ou(noyau.prixUnitaire("0", k, { pas: "1", sens: "proche" }));
  const marge = fraction && ou(noyau.montantPoste(fraction.marge, "100", 1));
  return (
    <div className="bloc-reglages apercu-reglages">
      <h3>{t("parametres.apercu.titre")}</h3>
      <p className="texte-secondaire">{t("parametres.apercu.texte")}</p>
      {prix && (
        <p className="apercu-prix">
          <bdi dir="ltr">
            {formaterMontant(DEBOURSE_APERCU, devise, langue)} →{" "}
            <strong>{formaterMontant(prix.pu, devise, langue)}</strong>
          </bdi>
        </p>
      )}
      {fraction ? (
        <div className="resume-k">
          <p className="resume-k-valeur">
            <bdi dir="ltr">
              K ≈ {formaterNombre(fraction.k, langue, 4)} ={" "}
              {formaterNombre(fraction.numerateur, langue, 6)} /{" "}
              {formaterNombre(fraction.denominateur, langue, 6)}
            </bdi>
          </p>
          {marge !== null && (
            <p>{t("parametres.k.marge", { marge: formaterNombre(marge, langue, 1) })}</p>
          )}
          <p className="champ-aide">{t("parametres.k.calculExact")}</p>
          {k.benefice.startsWith("-") && (
            <p className="avis">{t("parametres.k.beneficeNegatif")}</p>
          )}
        </div>
      ) : (
        <p className="message-erreur" role="alert">
          {t("parametres.k.impossible")}
        </p>
      )}
    </div>
  );
}
