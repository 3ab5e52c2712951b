// The project's bill of quantities: totals band with the status, the export buttons, the table
// of lots, items and subtotals in take-off order, and the totals footer with the amount in words.
// Read-only: quantities come from the take-off, prices from the pricing.
import { Link } from "@tanstack/react-router";
import { useMemo, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { RACINE } from "../../enregistrements/metre";
import { langueCourante } from "../../commun/i18n/traduction";
import type { DocumentDqe, FiguresProjet, LigneDocumentDqe } from "../../valeurs/chiffrage";
import { formaterMontant, formaterNombre, formaterQuantite } from "../../valeurs/format";
import { DialogueComparaison } from "../offre/DialogueComparaison";
import { useVersions } from "../versions";
import { nomLot, type LignePoste } from "./document";
import { etatDqe, quantiteNulle, raisonSansMontant, type EtatDqe } from "./lignes";
import { ChampTva } from "./ChampTva";
import { optionsParDefaut } from "./options";
import { useDqe } from "./useDqe";
import "./dqe.css";

function Marque({ aide }: { aide: string }) {
  return (
    <span className="marque-dqe" role="img" aria-label={aide} data-infobulle={aide}>
      ⚠
    </span>
  );
}

function Statut({ etat, affaireId }: { etat: EtatDqe; affaireId: string }) {
  const { t } = useTranslation();
  if (etat.sansMontant === 0) {
    const nulles = etat.quantitesNulles > 0;
    return (
      <p className={nulles ? "statut-dqe statut-ambre" : "statut-dqe statut-vert"} role="status">
        {nulles
          ? t("dqe.quantiteNulle", { count: etat.quantitesNulles })
          : t("dqe.complet", { count: etat.postes })}
      </p>
    );
  }
  const details = [
    etat.sansPrix > 0 ? t("dqe.sansPrix", { count: etat.sansPrix }) : "",
    etat.sansQuantite > 0 ? t("dqe.sansQuantite", { count: etat.sansQuantite }) : "",
  ].filter((texte) => texte !== "");
  return (
    <div className="statut-dqe statut-ambre" role="status">
      <p>{t("dqe.incomplet", { count: etat.sansMontant, total: etat.postes })}</p>
      <p className="texte-secondaire">{details.join(" · ")}</p>
      {etat.sansPrix > 0 && (
        <Link
          className="lien"
          to="/affaires/$affaireId/$section"
          params={{ affaireId, section: "prix" }}
        >
          {t("dqe.allerChiffrer")}
        </Link>
      )}
    </div>
  );
}

function Ligne({
  ligne,
  figures,
  etat,
}: {
  ligne: LigneDocumentDqe;
  figures: FiguresProjet;
  etat: EtatDqe;
}) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const argent = (texte: string) => formaterMontant(texte, figures.devise, langue);
  const retrait = { paddingInlineStart: `${String(0.6 + ligne.profondeur * 1.1)}rem` };
  if (ligne.genre === "lot") {
    return (
      <tr className={ligne.profondeur === 0 ? "lot-dqe lot-dqe-haut" : "lot-dqe"}>
        <td>{ligne.code}</td>
        <td colSpan={5} style={retrait}>
          {ligne.designation || t("metre.selection.sansNom")}
        </td>
      </tr>
    );
  }
  if (ligne.genre === "sousTotal") {
    const postes = etat.postesParLot.get(ligne.id) ?? 0;
    return (
      <tr className="sous-total-dqe">
        <td />
        <td colSpan={4} style={retrait}>
          {t("dqe.sousTotal", { lot: nomLot(ligne) })}
        </td>
        <td className="nombre">
          {ligne.incomplets > 0 && (
            <Marque aide={t("dqe.lotIncomplet", { count: ligne.incomplets })} />
          )}
          {ligne.incomplets >= postes ? "—" : argent(ligne.montant)}
        </td>
      </tr>
    );
  }
  return <LignePosteDqe ligne={ligne} figures={figures} retrait={retrait} />;
}

function LignePosteDqe({
  ligne,
  figures,
  retrait,
}: {
  ligne: LignePoste;
  figures: FiguresProjet;
  retrait: React.CSSProperties;
}) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  let quantite: ReactNode = "—";
  if (quantiteNulle(ligne)) {
    quantite = (
      <>
        <Marque aide={t("dqe.manque.quantiteNulle")} /> 0
      </>
    );
  } else if (ligne.quantite !== null) {
    quantite = formaterQuantite(ligne.quantite, langue);
  }
  return (
    <tr className={ligne.montant === null ? "poste-dqe poste-dqe-incomplet" : "poste-dqe"}>
      <td>{ligne.code}</td>
      <td style={retrait}>{ligne.designation}</td>
      <td>{ligne.unite}</td>
      <td className="nombre">{quantite}</td>
      <td className="nombre">
        {ligne.pu === null ? (
          <span className="texte-secondaire">{t("prix.aChiffrer")}</span>
        ) : (
          formaterMontant(ligne.pu, figures.devise, langue)
        )}
      </td>
      <td className="nombre">
        {ligne.montant === null ? (
          <Marque aide={t(raisonSansMontant(ligne, figures))} />
        ) : (
          formaterMontant(ligne.montant, figures.devise, langue)
        )}
      </td>
    </tr>
  );
}

function Tableau({
  document,
  figures,
  etat,
}: {
  document: DocumentDqe;
  figures: FiguresProjet;
  etat: EtatDqe;
}) {
  const { t } = useTranslation();
  return (
    <table className="tableau tableau-dqe">
      <thead>
        <tr>
          <th className="colonne-code">{t("metre.colonnes.code")}</th>
          <th>{t("metre.colonnes.designation")}</th>
          <th className="colonne-unite">{t("metre.colonnes.unite")}</th>
          <th className="nombre colonne-quantite">{t("metre.colonnes.quantite")}</th>
          <th className="nombre colonne-pu">{t("prix.colonnes.pu")}</th>
          <th className="nombre colonne-montant">{t("dqe.montantHt")}</th>
        </tr>
      </thead>
      <tbody>
        {document.lignes.map((ligne) => (
          <Ligne key={`${ligne.genre}-${ligne.id}`} ligne={ligne} figures={figures} etat={etat} />
        ))}
      </tbody>
    </table>
  );
}

export function PageDqe({
  affaire,
  figures,
  modifiable,
}: {
  affaire: Affaire;
  figures: FiguresProjet | undefined;
  modifiable: boolean;
}) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const { metre, parametres, document, devise, phrase, exporter, exportEnCours } = useDqe(
    affaire,
    figures,
  );
  const etat = useMemo(() => (document ? etatDqe(document) : undefined), [document]);
  const [comparaison, setComparaison] = useState(false);
  const versions = useVersions((etatVersions) => etatVersions.lire(affaire.id));

  if ((metre.enfants[RACINE] ?? []).length === 0) {
    return (
      <section className="page-dqe etat-vide">
        <h2>{t("dqe.vide.titre")}</h2>
        <p className="texte-secondaire">{t("dqe.vide.texte")}</p>
        <Link
          className="lien"
          to="/affaires/$affaireId/$section"
          params={{ affaireId: affaire.id, section: "metre" }}
        >
          {t("prix.vide.lien")}
        </Link>
      </section>
    );
  }

  const argent = (texte: string | undefined) =>
    texte === undefined ? "—" : formaterMontant(texte, devise, langue);
  const taux = formaterNombre(figures?.tva.trim() || "0", langue, 3);

  return (
    <section className="page-dqe" aria-label={t("affaire.sections.dqe.titre")}>
      <div className="bandeau-dqe">
        <dl className="totaux-dqe">
          <div data-infobulle={t("dqe.aides.totalHt")}>
            <dt>{t("dqe.totalHt")}</dt>
            <dd className="nombre" data-total="ht">
              {argent(document?.totalHt)}
            </dd>
          </div>
          <div>
            <dt>{t("dqe.tva")}</dt>
            <dd className="nombre" data-total="tva">
              {argent(document?.tva)}
            </dd>
          </div>
          <div data-infobulle={t("dqe.aides.totalTtc")}>
            <dt>{t("dqe.totalTtc")}</dt>
            <dd className="nombre" data-total="ttc">
              {argent(document?.totalTtc)}
            </dd>
          </div>
        </dl>
        <ChampTva affaireId={affaire.id} modifiable={modifiable} tvaEntreprise={parametres.tva} />
        {etat && <Statut etat={etat} affaireId={affaire.id} />}
        <div className="actions-dqe">
          <button
            type="button"
            className="bouton"
            disabled={versions.length === 0}
            data-infobulle={t(versions.length === 0 ? "versions.aucuneVersion" : "versions.titre")}
            data-infobulle-detail={versions.length === 0 ? undefined : t("versions.aide")}
            onClick={() => {
              setComparaison(true);
            }}
          >
            {t("versions.bouton")}
          </button>
          <button
            type="button"
            className="bouton"
            disabled={!document || exportEnCours}
            data-infobulle={t("dqe.export.aideExcel")}
            onClick={() => {
              void exporter();
            }}
          >
            {t("dqe.export.excel")}
          </button>
          {document ? (
            <Link
              className="bouton"
              to="/impression/$affaireId/dqe"
              params={{ affaireId: affaire.id }}
              search={optionsParDefaut(langue)}
              data-infobulle={t("dqe.export.aideImprimer")}
            >
              {t("dqe.export.imprimer")}
            </Link>
          ) : (
            <button type="button" className="bouton" disabled>
              {t("dqe.export.imprimer")}
            </button>
          )}
        </div>
      </div>
      {document && figures && etat && (
        <>
          <Tableau document={document} figures={figures} etat={etat} />
          <footer className="pied-dqe">
            <dl>
              <div>
                <dt>{t("dqe.totalHt")}</dt>
                <dd className="nombre">{argent(document.totalHt)}</dd>
              </div>
              <div>
                <dt>{t("dqe.tvaTaux", { taux })}</dt>
                <dd className="nombre">{argent(document.tva)}</dd>
              </div>
              <div className="total-ttc-dqe">
                <dt>{t("dqe.totalTtc")}</dt>
                <dd className="nombre">{argent(document.totalTtc)}</dd>
              </div>
            </dl>
            {document.incomplets > 0 && (
              <p className="avis">{t("dqe.totalIncomplet", { count: document.incomplets })}</p>
            )}
            {phrase !== null && <p className="phrase-dqe">{phrase}</p>}
          </footer>
        </>
      )}
      {comparaison && (
        <DialogueComparaison
          affaire={affaire}
          fermer={() => {
            setComparaison(false);
          }}
        />
      )}
    </section>
  );
}
