// The price library a new project starts with, with its coverage and a warning when its currency
// is not the project's.
import { useId } from "react";
import { useTranslation } from "react-i18next";
import { useRessources } from "../resources/ressources";
import { bibliothequesDe, nombrePrix } from "./bibliothequeProjet";

export function ChoixBibliotheque({
  choix,
  changer,
  deviseProjet,
}: {
  choix: string | null;
  changer: (id: string | null) => void;
  deviseProjet: string;
}) {
  const { t } = useTranslation();
  const etat = useRessources((store) => store.etat);
  const id = useId();
  const liste = bibliothequesDe(etat);
  const total = etat.ordreRessources.length;
  const choisie = choix === null ? undefined : etat.bibliotheques[choix];

  return (
    <div className="champ">
      <label htmlFor={id}>{t("ressources.projet.attribuee")}</label>
      <select
        id={id}
        value={choix ?? ""}
        onChange={(e) => {
          changer(e.target.value === "" ? null : e.target.value);
        }}
      >
        <option value="">{t("ressources.projet.aucune")}</option>
        {liste.map((bibliotheque) => (
          <option key={bibliotheque.id} value={bibliotheque.id}>
            {[
              bibliotheque.nom || t("ressources.bibliotheques.sansNom"),
              bibliotheque.devise,
              t(`ressources.bibliotheques.types.${bibliotheque.origine?.type ?? "entreprise"}`),
              t("ressources.bibliotheques.couvertureCourte", {
                renseignes: nombrePrix(bibliotheque),
                total,
              }),
            ].join(" · ")}
          </option>
        ))}
      </select>
      {choisie === undefined ? (
        <p className="champ-aide">{t("ressources.projet.aucuneAide")}</p>
      ) : (
        choisie.devise !== deviseProjet && (
          <p className="avis-modele" role="status">
            {t("affaires.formulaire.deviseDifferente", {
              bibliotheque: choisie.devise,
              projet: deviseProjet,
            })}
          </p>
        )
      )}
    </div>
  );
}
