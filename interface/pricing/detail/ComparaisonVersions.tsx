// My lines against the library's new version: each added, removed or changed line with its
// resource and its values, quantity and waste.
import { useTranslation } from "react-i18next";
import { langueCourante } from "../../commun/i18n/traduction";
import type { EtatRessources, LigneComposition } from "../../enregistrements/ressources";
import { formaterQuantite } from "../../valeurs/format";
import { comparerCompositions } from "../composition";

interface ProprietesComparaison {
  readonly miennes: readonly LigneComposition[];
  readonly bibliotheque: readonly LigneComposition[];
  readonly ressources: EtatRessources["ressources"];
}

export function ComparaisonVersions({ miennes, bibliotheque, ressources }: ProprietesComparaison) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  /** ‘2 (+5 %)’: the quantity (0 when empty) and the waste when there is some. */
  const valeur = (ligne: LigneComposition) => {
    const quantite = ligne.quantite.trim() === "" ? "0" : formaterQuantite(ligne.quantite, langue);
    return ligne.perte.trim() === ""
      ? quantite
      : `${quantite} (+${formaterQuantite(ligne.perte, langue)} %)`;
  };
  const nom = (ligne: LigneComposition) => {
    const ressource = ligne.ressourceId === null ? undefined : ressources[ligne.ressourceId];
    return ressource ? ressource.designation || ressource.code : "?";
  };
  return (
    <ul className="comparaison-versions">
      {comparerCompositions(miennes, bibliotheque).map((difference, rang) => {
        const ligne = difference.statut === "ajoutee" ? difference.apres : difference.avant;
        return (
          <li key={`${difference.statut}-${ligne.id}-${String(rang)}`}>
            <span className={`statut-version statut-${difference.statut}`}>
              {t(`prix.version.${difference.statut}`)}
            </span>{" "}
            {nom(ligne)}{" "}
            <bdi dir="ltr">
              {difference.statut === "modifiee"
                ? `${valeur(difference.avant)} → ${valeur(difference.apres)}`
                : valeur(ligne)}
            </bdi>
          </li>
        );
      })}
    </ul>
  );
}
