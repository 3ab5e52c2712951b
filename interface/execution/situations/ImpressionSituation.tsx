// The printable claim, laid out as the printable bill of quantities: a toolbar (not printed)
// above an A4 document whose table heading repeats on every page, then the amounts down to the
// net payable. Printing goes through the window's print dialog, which also saves as PDF.
import { Link } from "@tanstack/react-router";
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { langueCourante } from "../../commun/i18n/traduction";
import { noeudsOrdonnes } from "../../commun/ordreMetre";
import type { Affaire } from "../../enregistrements/affaire";
import type { ArbreMetre } from "../../enregistrements/metre";
import type { IdentiteEntreprise } from "../../enregistrements/parametres";
import { DOSSIER_SITUATIONS_VIDE } from "../../enregistrements/situations";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { formaterQuantite } from "../../valeurs/format";
import { noyauExecution } from "../noyau";
import { useSituations } from "../situations";
import { documentSituation, lignesRecap, type DocumentSituation } from "./document";
import { enteteSituation, libelleRecap, type EnteteSituation } from "./entete";
import { useMarche } from "./marche";
import { useSerieSituations } from "./useSerie";
import { EnteteImpression } from "../../commun/EnteteImpression";
import "../../commun/styles/impression.css";
import "./situations.css";

function DocumentImprime({
  entete,
  document,
}: {
  entete: EnteteSituation;
  document: DocumentSituation;
}) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const format = new Intl.NumberFormat(langue, {
    minimumFractionDigits: document.decimales,
    maximumFractionDigits: document.decimales,
  });
  // the core's amounts already have the currency's decimals
  const argent = (texte: string | null) =>
    texte === null ? "" : format.format(texte as Intl.StringNumericLiteral);
  const quantite = (texte: string | null) =>
    texte === null ? "" : formaterQuantite(texte, langue);
  const devise = ` (${entete.devise})`;
  const colonnes = [
    "code",
    "designation",
    "unite",
    "marche",
    "pu",
    "precedent",
    "cumul",
    "periode",
    "montantPeriode",
  ] as const;
  return (
    <article className="document-impression document-situation">
      <table className="tableau-impression">
        <colgroup>
          <col className="col-code" />
          <col />
          <col className="col-unite" />
          <col className="col-quantite" />
          <col className="col-pu" />
          <col className="col-quantite" />
          <col className="col-quantite" />
          <col className="col-quantite" />
          <col className="col-montant" />
        </colgroup>
        <thead>
          <EnteteImpression
            entreprise={entete.entreprise}
            coordonnees={entete.coordonnees}
            projet={entete.projet}
            client={entete.client}
            titre={entete.titre}
            sousTitre={entete.periode}
            colonnes={colonnes.length}
          />
          <tr className="colonnes-impression">
            {colonnes.map((colonne) => (
              <th
                key={colonne}
                className={
                  ["code", "designation", "unite"].includes(colonne) ? undefined : "nombre"
                }
              >
                {t(`situations.colonnes.${colonne}`)}
                {colonne === "pu" || colonne === "montantPeriode" ? devise : ""}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {document.lignes.map((ligne) => {
            const retrait = { paddingInlineStart: `${String(1.5 + 3 * ligne.profondeur)}mm` };
            if (ligne.genre === "lot") {
              return (
                <tr
                  key={ligne.id}
                  className={
                    ligne.profondeur === 0 ? "lot-impression lot-impression-haut" : "lot-impression"
                  }
                >
                  <td>{ligne.code}</td>
                  <td colSpan={colonnes.length - 1} style={retrait} dir="auto">
                    {ligne.designation}
                  </td>
                </tr>
              );
            }
            const { resultat } = ligne;
            return (
              <tr key={ligne.id} className="poste-impression">
                <td>{ligne.code}</td>
                <td style={retrait}>
                  <bdi>{ligne.designation}</bdi>
                </td>
                <td>{ligne.unite}</td>
                <td className="nombre">{quantite(ligne.quantiteMarche)}</td>
                <td className="nombre">{argent(ligne.pu)}</td>
                <td className="nombre">{quantite(resultat.precedent)}</td>
                <td className="nombre">{quantite(resultat.cumul)}</td>
                <td className="nombre">{quantite(resultat.periode)}</td>
                <td className="nombre">
                  {Number(resultat.montantPeriode) === 0 ? "" : argent(resultat.montantPeriode)}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <section className="recapitulatif-impression">
        <h2>{t("situations.document.recapitulatif")}</h2>
        <table>
          <tbody>
            {lignesRecap(document.resultat).map(([ligne, montant]) => (
              <tr
                key={ligne}
                data-recap={ligne}
                className={
                  ligne === "net"
                    ? "total-impression total-ttc-impression"
                    : ligne === "periode"
                      ? "total-impression"
                      : undefined
                }
              >
                <td>
                  {libelleRecap(t, ligne, document.tauxTva)}
                  {ligne === "net" ? devise : ""}
                </td>
                <td className="nombre">{argent(montant)}</td>
              </tr>
            ))}
          </tbody>
        </table>
        {document.resultat.plafonnee && (
          <p className="phrase-impression">{t("situations.plafonnee")}</p>
        )}
      </section>
    </article>
  );
}

interface ProprietesImpression {
  readonly affaire: Affaire;
  readonly figures: FiguresProjet | undefined;
  readonly metre: ArbreMetre;
  readonly entreprise: IdentiteEntreprise;
  readonly numero: number;
}

export function ImpressionSituation({
  affaire,
  figures,
  metre,
  entreprise,
  numero,
}: ProprietesImpression) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const dossier = useSituations((etat) => etat.parAffaire[affaire.id] ?? DOSSIER_SITUATIONS_VIDE);
  const ordre = useMemo(() => noeudsOrdonnes(metre), [metre]);
  const marche = useMarche(ordre, figures);
  const rang = dossier.situations.findIndex((situation) => situation.numero === numero);
  const { serie, aJour } = useSerieSituations(noyauExecution, affaire.id, marche, dossier, rang);
  const document = useMemo(
    () =>
      aJour && marche && serie && rang >= 0
        ? documentSituation(ordre, marche, dossier, serie, rang)
        : undefined,
    [aJour, ordre, marche, dossier, serie, rang],
  );
  const devise = figures?.devise ?? "";
  const entete = document && enteteSituation(t, langue, affaire, entreprise, document, devise);
  return (
    <div className="page-impression">
      <div className="outils-impression">
        <Link
          className="bouton"
          to="/affaires/$affaireId/$section"
          params={{ affaireId: affaire.id, section: "situations" }}
        >
          {t("situations.document.retour")}
        </Link>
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
        {rang < 0 && (
          <p className="avis" role="status">
            {t("situations.document.introuvable", { numero })}
          </p>
        )}
      </div>
      {document && entete && <DocumentImprime entete={entete} document={document} />}
    </div>
  );
}
