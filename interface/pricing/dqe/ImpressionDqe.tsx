// The printable bill of quantities: a toolbar of options (not printed) above an A4 document —
// optional cover page, then under a heading repeated on every page the table (its column
// heading repeated too), the recapitulation with the totals and the amount in words, the
// optional signature block. Printing goes through the window's print dialog, which also saves
// as PDF.
import { Link } from "@tanstack/react-router";
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { ARBRE_VIDE } from "../../enregistrements/metre";
import { langueCourante } from "../../commun/i18n/traduction";
import type { DocumentDqe, FiguresProjet, LigneDocumentDqe } from "../../valeurs/chiffrage";
import { formaterQuantite } from "../../valeurs/format";
import { useMetre } from "../../takeoff/metre";
import { parametresDe, useParametres } from "../parametres";
import { tauxSimple } from "../../commun/classeur";
import {
  documentProjet,
  enteteDqe,
  mentionsPoste,
  nomLot,
  phraseMontant,
  type EnteteDqe,
} from "./document";
import { noyauDqe } from "./noyau";
import { lettresDisponibles, type OptionsImpression } from "./options";
import { EnteteImpression } from "../../commun/EnteteImpression";
import "../../commun/styles/impression.css";

type Argent = (texte: string | null) => string;

function PageDeGarde({
  entete,
  document,
  argent,
}: {
  entete: EnteteDqe;
  document: DocumentDqe;
  argent: Argent;
}) {
  const { t } = useTranslation();
  return (
    <section className="garde-impression">
      <div>
        <p className="garde-entreprise">{entete.entreprise.nom}</p>
        <p className="garde-coordonnees">{entete.coordonnees}</p>
      </div>
      <div className="garde-centre">
        <h1 dir="auto">{entete.projet}</h1>
        {entete.client !== "" && (
          <p>
            {t("dqe.export.client")} : <bdi>{entete.client}</bdi>
          </p>
        )}
        <p className="garde-titre">{t(`dqe.export.titres.${entete.famille}`)}</p>
        <p className="garde-montant">
          {t("dqe.export.montantTtc")} : {argent(document.totalTtc)} {entete.devise}
        </p>
      </div>
      <p>{entete.date}</p>
    </section>
  );
}

function LigneImprimee({ ligne, argent }: { ligne: LigneDocumentDqe; argent: Argent }) {
  const { t, i18n } = useTranslation();
  const retrait = { paddingInlineStart: `${String(1.5 + 3 * ligne.profondeur)}mm` };
  if (ligne.genre === "lot") {
    return (
      <tr
        className={ligne.profondeur === 0 ? "lot-impression lot-impression-haut" : "lot-impression"}
      >
        <td>{ligne.code}</td>
        <td colSpan={5} style={retrait} dir="auto">
          {ligne.designation}
        </td>
      </tr>
    );
  }
  if (ligne.genre === "sousTotal") {
    return (
      <tr className="sous-total-impression">
        <td />
        <td colSpan={4}>{t("dqe.export.sousTotal", { lot: nomLot(ligne) })}</td>
        <td className="nombre">{argent(ligne.montant)}</td>
      </tr>
    );
  }
  const mentions = mentionsPoste(ligne, t);
  return (
    <tr className="poste-impression">
      <td>{ligne.code}</td>
      <td style={retrait}>
        <bdi>{ligne.designation}</bdi>
        {mentions !== "" && <span className="mentions-impression"> ({mentions})</span>}
      </td>
      <td>{ligne.unite}</td>
      <td className="nombre">
        {ligne.quantite === null ? "" : formaterQuantite(ligne.quantite, langueCourante(i18n))}
      </td>
      <td className="nombre">{argent(ligne.pu)}</td>
      <td className="nombre">{argent(ligne.montant)}</td>
    </tr>
  );
}

function DocumentImprime({
  entete,
  document,
  options,
  phrase,
}: {
  entete: EnteteDqe;
  document: DocumentDqe;
  options: OptionsImpression;
  phrase: string | null;
}) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const format = new Intl.NumberFormat(langue, {
    minimumFractionDigits: document.decimales,
    maximumFractionDigits: document.decimales,
  });
  // the core's amounts already have the currency's decimals
  const montant: Argent = (texte) =>
    texte === null ? "" : format.format(texte as Intl.StringNumericLiteral);
  const devise = ` (${entete.devise})`;
  return (
    <article className="document-impression">
      {options.garde && <PageDeGarde entete={entete} document={document} argent={montant} />}
      {/* The frame's heading repeats on every page, the summary's included. */}
      <table className="cadre-impression">
        <thead>
          <EnteteImpression
            entreprise={entete.entreprise.nom}
            coordonnees={entete.coordonnees}
            projet={entete.projet}
            client={entete.client}
            titre={t(`dqe.export.titres.${entete.famille}`)}
          />
        </thead>
        <tbody>
          <tr>
            <td>
              <table className="tableau-impression">
                <colgroup>
                  <col className="col-code" />
                  <col />
                  <col className="col-unite" />
                  <col className="col-quantite" />
                  <col className="col-pu" />
                  <col className="col-montant" />
                </colgroup>
                <thead>
                  <tr className="colonnes-impression">
                    <th>{t("dqe.export.colonnes.code")}</th>
                    <th>{t("dqe.export.colonnes.designation")}</th>
                    <th>{t("dqe.export.colonnes.unite")}</th>
                    <th className="nombre">{t("dqe.export.colonnes.quantite")}</th>
                    <th className="nombre">{t("dqe.export.colonnes.pu") + devise}</th>
                    <th className="nombre">{t("dqe.export.colonnes.montant") + devise}</th>
                  </tr>
                </thead>
                <tbody>
                  {document.lignes.map((ligne) => (
                    <LigneImprimee
                      key={`${ligne.genre}-${ligne.id}`}
                      ligne={ligne}
                      argent={montant}
                    />
                  ))}
                </tbody>
              </table>
              <section className="recapitulatif-impression">
                <h2>{t("dqe.export.recapitulatif")}</h2>
                <table>
                  <tbody>
                    {document.recapitulatif.map((lot) => (
                      <tr key={lot.id}>
                        <td className="recapitulatif-code">{lot.code}</td>
                        <td dir="auto">{lot.designation}</td>
                        <td className="nombre">{montant(lot.montant)}</td>
                      </tr>
                    ))}
                    <tr className="total-impression">
                      <td colSpan={2}>{t("dqe.export.totalHt")}</td>
                      <td className="nombre">{montant(document.totalHt)}</td>
                    </tr>
                    <tr className="total-impression">
                      <td colSpan={2}>
                        {t("dqe.export.tva", { taux: tauxSimple(document.tauxTva) })}
                      </td>
                      <td className="nombre">{montant(document.tva)}</td>
                    </tr>
                    <tr className="total-impression total-ttc-impression">
                      <td colSpan={2}>{t("dqe.export.totalTtc") + devise}</td>
                      <td className="nombre">{montant(document.totalTtc)}</td>
                    </tr>
                  </tbody>
                </table>
                {options.lettres && phrase !== null && (
                  <p className="phrase-impression">{phrase}</p>
                )}
              </section>
              {options.signature && (
                <section className="signature-impression">
                  <p>{t("dqe.export.fait")}</p>
                  <div className="cachet-impression">{t("dqe.export.cachet")}</div>
                </section>
              )}
            </td>
          </tr>
        </tbody>
      </table>
    </article>
  );
}

export function ImpressionDqe({
  affaire,
  figures,
  options,
  changerOptions,
}: {
  affaire: Affaire;
  figures: FiguresProjet | undefined;
  options: OptionsImpression;
  changerOptions: (options: OptionsImpression) => void;
}) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const metre = useMetre((etat) => etat.metres[affaire.id] ?? ARBRE_VIDE);
  const parametres = useParametres((etat) => etat);
  const document = useMemo(() => documentProjet(noyauDqe, metre, figures), [metre, figures]);
  const devise = figures?.devise ?? "";
  const entete = useMemo(
    () => enteteDqe(affaire, parametresDe(parametres), devise, langue, new Date()),
    [affaire, parametres, devise, langue],
  );
  const lettresPossibles = lettresDisponibles(langue);
  const phrase = document ? phraseMontant(noyauDqe, t, document.totalTtc, devise, langue) : null;
  const effectives = { ...options, lettres: options.lettres && lettresPossibles };
  const case_ = (nom: keyof OptionsImpression, desactivee = false) => (
    <label className={desactivee ? "option-impression option-desactivee" : "option-impression"}>
      <input
        type="checkbox"
        checked={effectives[nom]}
        disabled={desactivee}
        onChange={(evenement) => {
          changerOptions({ ...options, [nom]: evenement.target.checked });
        }}
      />
      {t(`dqe.export.options.${nom}`)}
    </label>
  );
  return (
    <div className="page-impression">
      <div className="outils-impression">
        <Link
          className="bouton"
          to="/affaires/$affaireId/$section"
          params={{ affaireId: affaire.id, section: "dqe" }}
        >
          {t("dqe.export.retour")}
        </Link>
        <fieldset className="options-impression">
          <legend className="legende-cachee">{t("dqe.export.options.titre")}</legend>
          {case_("garde")}
          {case_("lettres", !lettresPossibles)}
          {case_("signature")}
        </fieldset>
        {!lettresPossibles && (
          <p className="texte-secondaire">{t("dqe.export.options.lettresIndisponible")}</p>
        )}
        <p className="texte-secondaire">{t("dqe.export.aideImpression")}</p>
        <button
          type="button"
          className="bouton bouton-principal"
          disabled={!document}
          onClick={() => {
            window.print();
          }}
        >
          {t("dqe.export.lancer")}
        </button>
        {document && document.incomplets > 0 && (
          <p className="avis" role="status">
            {t("dqe.export.incomplet", { count: document.incomplets })}
          </p>
        )}
      </div>
      {document && (
        <DocumentImprime entete={entete} document={document} options={effectives} phrase={phrase} />
      )}
    </div>
  );
}
