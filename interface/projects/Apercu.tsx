// The project overview: amount, project card, points to check, status history and tender
// versions, all read from the core's figures and the stores.
import { Link } from "@tanstack/react-router";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { BadgeStatut } from "./BadgeStatut";
import { date, nomPays } from "../commun/format";
import { formaterMontant as montant } from "../valeurs/format";
import { langueCourante } from "../commun/i18n/traduction";
import { libellePoste } from "../takeoff/arbre";
import { useMetre } from "../takeoff/metre";
import { useVersions } from "../pricing/versions";
import { ARBRE_VIDE } from "../enregistrements/metre";
import type { FiguresProjet, CodePoint } from "../valeurs/chiffrage";
import { useAffaires } from "./affaires";
import { type Affaire } from "../enregistrements/affaire";
import { EtapeAffaire } from "./CellulesAffaire";
import { etatEcheance } from "./echeance";
import { CLE_LECTURE_SEULE, useEcriturePermise } from "./edition";
import { FormulaireAffaire } from "./FormulaireAffaire";
import { useCalculAffaire } from "./useCalculsAffaires";

const POINTS_LISTES = 12;
const SECTION_DU_POINT: Readonly<Record<CodePoint, "metre" | "prix">> = {
  quantite_nulle: "metre",
  dimension_inutile: "metre",
  sans_prix: "prix",
  main_oeuvre_elevee: "prix",
  marge_negative: "prix",
  marge_faible: "prix",
};

function CarteMontant({
  affaire,
  calcul,
}: {
  affaire: Affaire;
  calcul: FiguresProjet | undefined;
}) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const dqe = calcul?.dqe;
  const somme = (valeur: string | undefined) =>
    valeur === undefined || !dqe ? "—" : montant(valeur, dqe.devise, langue);
  return (
    <section className="carte-apercu carte-large" aria-labelledby="apercu-montant">
      <h3 id="apercu-montant">{t("apercu.montant")}</h3>
      <dl className="montants-apercu">
        <div>
          <dt>{t("dqe.totalHt")}</dt>
          <dd className="nombre montant-principal">{somme(dqe?.dqe.totalHt)}</dd>
        </div>
        <div>
          <dt>{t("dqe.totalTtc")}</dt>
          <dd className="nombre">{somme(dqe?.dqe.totalTtc)}</dd>
        </div>
      </dl>
      <p className="texte-secondaire">
        {t("apercu.comptes.postes", { count: calcul?.parcours.postes ?? 0 })}
      </p>
      {calcul && <EtapeAffaire affaire={affaire} etape={calcul.etape} complete />}
    </section>
  );
}

function CarteAffaire({ affaire, modifier }: { affaire: Affaire; modifier: () => void }) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const echeance = etatEcheance(affaire, new Date());
  const ecriture = useEcriturePermise();
  return (
    <section className="carte-apercu" aria-labelledby="apercu-affaire">
      <h3 id="apercu-affaire">{t("apercu.affaire")}</h3>
      <dl className="champs-apercu">
        <dt>{t("apercu.client")}</dt>
        <dd>
          <bdi>{affaire.client ?? "—"}</bdi>
        </dd>
        <dt>{t("apercu.pays")}</dt>
        <dd>{`${nomPays(affaire.pays, langue)} · ${affaire.devise}`}</dd>
        <dt>{t("apercu.echeance")}</dt>
        <dd>
          {affaire.dateLimiteRemise === null ? "—" : date(affaire.dateLimiteRemise, langue)}
          {echeance && (
            <span className={`echeance-${echeance.niveau}`}>
              {" "}
              {t(
                echeance.niveau === "depassee"
                  ? "apercu.comptes.depassee"
                  : "apercu.comptes.dansJours",
                { count: Math.abs(echeance.jours) },
              )}
            </span>
          )}
        </dd>
        <dt>{t("apercu.statut")}</dt>
        <dd>
          <BadgeStatut affaire={affaire} />
        </dd>
      </dl>
      <button
        type="button"
        className="bouton"
        disabled={!ecriture}
        data-infobulle={ecriture ? undefined : t(CLE_LECTURE_SEULE)}
        onClick={modifier}
      >
        {t("apercu.modifier")}
      </button>
    </section>
  );
}

function CarteVerifier({
  affaire,
  calcul,
}: {
  affaire: Affaire;
  calcul: FiguresProjet | undefined;
}) {
  const { t } = useTranslation();
  const arbre = useMetre((etat) => etat.metres[affaire.id] ?? ARBRE_VIDE);
  const ordre = calcul?.verifications.ordrePostes ?? [];
  return (
    <section className="carte-apercu carte-large" aria-labelledby="apercu-verifier">
      <h3 id="apercu-verifier">{t("apercu.verifier")}</h3>
      {ordre.length === 0 ? (
        <p className="texte-secondaire">{t("apercu.rienAVerifier")}</p>
      ) : (
        <ul className="points-apercu">
          {ordre.slice(0, POINTS_LISTES).map((posteId) => {
            const points = calcul?.verifications.parPoste[posteId] ?? [];
            const libelle = libellePoste(arbre, posteId);
            const premier = points[0];
            return (
              <li key={posteId}>
                <Link
                  to="/affaires/$affaireId/$section"
                  params={{
                    affaireId: affaire.id,
                    section: premier ? SECTION_DU_POINT[premier.code] : "metre",
                  }}
                  search={{ poste: posteId }}
                  className="lien"
                >
                  <bdi>{libelle || t("metre.selection.sansNom")}</bdi>
                </Link>
                <span className="texte-secondaire">
                  {points
                    .map((p) => t(`diagnostics.codes.${p.code}`, { valeur: p.valeur ?? "" }))
                    .join(" · ")}
                </span>
              </li>
            );
          })}
          {ordre.length > POINTS_LISTES && (
            <li className="texte-secondaire">
              {t("diagnostics.autres", { count: ordre.length - POINTS_LISTES })}
            </li>
          )}
        </ul>
      )}
    </section>
  );
}

function CarteHistorique({ affaire }: { affaire: Affaire }) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const entrees = [...affaire.historique].reverse();
  // the record handed down keeps its first date while only the date changes: read the current one
  const modifieLe = useAffaires((registre) => registre.affaires[affaire.id]?.modifieLe);
  return (
    <section className="carte-apercu" aria-labelledby="apercu-historique">
      <h3 id="apercu-historique">{t("apercu.historique")}</h3>
      {entrees.length === 0 ? (
        <p className="texte-secondaire">{t("apercu.aucunHistorique")}</p>
      ) : (
        <ol className="historique-apercu">
          {entrees.map((entree, rang) => (
            <li
              key={`${entree.statut}-${entree.date}`}
              className={rang === 0 ? "actuel" : undefined}
            >
              <span>{t(`affaires.statuts.${entree.statut}`)}</span>
              <span className="texte-secondaire nombre">{date(entree.date, langue)}</span>
            </li>
          ))}
        </ol>
      )}
      <p className="texte-secondaire">
        {t("apercu.modifieLe", { date: date(modifieLe ?? affaire.modifieLe, langue) })}
      </p>
    </section>
  );
}

function CarteVersions({ affaire }: { affaire: Affaire }) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const versions = useVersions((etat) => etat.versions[affaire.id]) ?? [];
  return (
    <section className="carte-apercu carte-pleine" aria-labelledby="apercu-versions">
      <h3 id="apercu-versions">{t("apercu.versions")}</h3>
      {versions.length === 0 ? (
        <p className="texte-secondaire">{t("apercu.aucuneVersion")}</p>
      ) : (
        <ul className="versions-apercu">
          {[...versions].reverse().map((version) => (
            <li key={version.id}>
              <span>{t("apercu.version", { n: version.numero })}</span>
              <span className="texte-secondaire nombre">{date(version.date, langue)}</span>
              <span className="nombre">{montant(version.totalHt, version.devise, langue)}</span>
            </li>
          ))}
        </ul>
      )}
      <Link
        to="/affaires/$affaireId/$section"
        params={{ affaireId: affaire.id, section: "offre" }}
        className="lien"
      >
        {t("apercu.voirOffre")}
      </Link>
    </section>
  );
}

export function Apercu({ affaire }: { affaire: Affaire }) {
  const calcul = useCalculAffaire(affaire);
  const [edition, setEdition] = useState(false);
  return (
    <div className="apercu">
      <CarteMontant affaire={affaire} calcul={calcul} />
      <CarteAffaire
        affaire={affaire}
        modifier={() => {
          setEdition(true);
        }}
      />
      <CarteVerifier affaire={affaire} calcul={calcul} />
      <CarteHistorique affaire={affaire} />
      <CarteVersions affaire={affaire} />
      {edition && (
        <FormulaireAffaire
          ouverture={{ mode: "modifier", affaire }}
          fermer={() => {
            setEdition(false);
          }}
        />
      )}
    </div>
  );
}
