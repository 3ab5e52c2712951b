// The projects as a table or as cards, with the edit and delete actions of each (disabled for a
// reader).
import { Link } from "@tanstack/react-router";
import { useTranslation } from "react-i18next";
import { BadgeStatut } from "./BadgeStatut";
import { confirmer } from "../commun/confirmation/confirmation";
import { date } from "../commun/format";
import { langueCourante } from "../commun/i18n/traduction";
import { useMetre } from "../takeoff/metre";
import type { FiguresProjet } from "../valeurs/chiffrage";
import type { Affaire } from "../enregistrements/affaire";
import { EcheanceAffaire, EtapeAffaire, MontantAffaire } from "./CellulesAffaire";
import { CLE_LECTURE_SEULE, useEcriturePermise } from "./edition";
import { supprimerAffaire } from "./suppression";

interface ProprietesVue {
  affaires: readonly Affaire[];
  calculs: ReadonlyMap<string, FiguresProjet | undefined>;
  modifier: (affaire: Affaire) => void;
}

function nombrePostes(id: string): number {
  const arbre = useMetre.getState().metres[id];
  return arbre ? Object.values(arbre.noeuds).filter((n) => n.type === "poste").length : 0;
}

function Actions({
  affaire,
  modifier,
}: {
  affaire: Affaire;
  modifier: (affaire: Affaire) => void;
}) {
  const { t } = useTranslation();
  const ecriture = useEcriturePermise();
  const verrou = ecriture ? undefined : t(CLE_LECTURE_SEULE);
  const supprimer = async () => {
    const postes = nombrePostes(affaire.id);
    const oui = await confirmer({
      titre: t("affaires.suppression.titre"),
      message:
        postes > 0
          ? t("affaires.nombres.suppressionContenu", { nom: affaire.nom, count: postes })
          : t("affaires.suppression.message", { nom: affaire.nom }),
      annulable: false,
    });
    if (oui) supprimerAffaire(affaire.id);
  };
  return (
    <span className="actions-affaire">
      <button
        type="button"
        className="bouton bouton-petit"
        disabled={!ecriture}
        data-infobulle={t("affaires.actions.modifier")}
        data-infobulle-detail={verrou}
        aria-label={`${t("affaires.actions.modifier")} : ${affaire.nom}`}
        onClick={() => {
          modifier(affaire);
        }}
      >
        {t("affaires.actions.modifier")}
      </button>
      <button
        type="button"
        className="bouton bouton-petit"
        disabled={!ecriture}
        data-infobulle={t("affaires.actions.supprimer")}
        data-infobulle-detail={verrou}
        aria-label={`${t("affaires.actions.supprimer")} : ${affaire.nom}`}
        onClick={() => void supprimer()}
      >
        {t("affaires.actions.supprimer")}
      </button>
    </span>
  );
}

function NomAffaire({ affaire }: { affaire: Affaire }) {
  return (
    <Link to="/affaires/$affaireId" params={{ affaireId: affaire.id }} className="lien-fort">
      <bdi>{affaire.nom}</bdi>
    </Link>
  );
}

export function TableauAffaires({ affaires, calculs, modifier }: ProprietesVue) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  return (
    <table className="tableau tableau-affaires">
      <thead>
        <tr>
          <th scope="col">{t("affaires.colonnes.nom")}</th>
          <th scope="col">{t("affaires.colonnes.client")}</th>
          <th scope="col">{t("affaires.colonnes.statut")}</th>
          <th scope="col" className="colonne-montant">
            {t("affaires.colonnes.montant")}
          </th>
          <th scope="col">{t("affaires.colonnes.echeance")}</th>
          <th scope="col">{t("affaires.colonnes.modifie")}</th>
          <th scope="col" className="colonne-actions">
            <span className="visuellement-cache">{t("affaires.colonnes.actions")}</span>
          </th>
        </tr>
      </thead>
      <tbody>
        {affaires.map((affaire) => {
          const calcul = calculs.get(affaire.id);
          return (
            <tr key={affaire.id}>
              <td>
                <NomAffaire affaire={affaire} />
                {calcul && <EtapeAffaire affaire={affaire} etape={calcul.etape} />}
              </td>
              <td>
                <bdi>{affaire.client ?? ""}</bdi>
              </td>
              <td>
                <BadgeStatut affaire={affaire} />
              </td>
              <td className="colonne-montant">
                <MontantAffaire resume={calcul?.resume} />
              </td>
              <td className="colonne-date">
                <EcheanceAffaire affaire={affaire} />
              </td>
              <td className="colonne-date nombre">{date(affaire.modifieLe, langue)}</td>
              <td className="colonne-actions">
                <Actions affaire={affaire} modifier={modifier} />
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}

export function CartesAffaires({ affaires, calculs, modifier }: ProprietesVue) {
  return (
    <ul className="cartes-affaires">
      {affaires.map((affaire) => {
        const calcul = calculs.get(affaire.id);
        return (
          <li key={affaire.id} className="carte-affaire">
            <div className="carte-affaire-entete">
              <NomAffaire affaire={affaire} />
              <BadgeStatut affaire={affaire} />
            </div>
            {affaire.client && <bdi className="texte-secondaire">{affaire.client}</bdi>}
            <div className="carte-affaire-montant">
              <MontantAffaire resume={calcul?.resume} />
            </div>
            {calcul && <EtapeAffaire affaire={affaire} etape={calcul.etape} complete />}
            {affaire.dateLimiteRemise !== null && <EcheanceAffaire affaire={affaire} />}
            <Actions affaire={affaire} modifier={modifier} />
          </li>
        );
      })}
    </ul>
  );
}
