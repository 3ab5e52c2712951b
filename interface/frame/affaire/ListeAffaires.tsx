// The company's projects, most recently modified first.
import { Link } from "@tanstack/react-router";
import { useTranslation } from "react-i18next";
import { parModification, useAffaires } from "../../projects/affaires";
import { date } from "../format";
import { langueCourante } from "../i18n/traduction";
import { BadgeStatut } from "./BadgeStatut";

export function ListeAffaires() {
  const { t, i18n } = useTranslation();
  const affaires = useAffaires((etat) => etat.affaires);
  const liste = parModification(affaires);
  const langue = langueCourante(i18n);

  return (
    <div className="page">
      <header className="page-entete">
        <h1>{t("nav.affaires")}</h1>
      </header>
      {liste.length === 0 ? (
        <div className="etat-vide">
          <h2>{t("affaires.vide.titre")}</h2>
        </div>
      ) : (
        <table className="tableau">
          <thead>
            <tr>
              <th scope="col">{t("affaires.colonnes.nom")}</th>
              <th scope="col">{t("affaires.colonnes.client")}</th>
              <th scope="col">{t("affaires.colonnes.statut")}</th>
              <th scope="col">{t("affaires.colonnes.modifie")}</th>
            </tr>
          </thead>
          <tbody>
            {liste.map((affaire) => (
              <tr key={affaire.id}>
                <td>
                  <Link
                    to="/affaires/$affaireId"
                    params={{ affaireId: affaire.id }}
                    className="lien-fort"
                  >
                    <bdi>{affaire.nom}</bdi>
                  </Link>
                </td>
                <td>
                  <bdi>{affaire.client ?? ""}</bdi>
                </td>
                <td>
                  <BadgeStatut affaire={affaire} />
                </td>
                <td className="nombre">{date(affaire.modifieLe, langue)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}
