// The project's tender page: the documents to hand in, the versions submitted, and the
// submission itself. The status badge and the lifecycle's submission come from the frame.
import { Link } from "@tanstack/react-router";
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { Affaire } from "../../enregistrements/affaire";
import { RACINE } from "../../enregistrements/metre";
import { date } from "../../commun/format";
import { langueCourante } from "../../commun/i18n/traduction";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { formaterMontant } from "../../valeurs/format";
import { lettresDisponibles } from "../dqe/options";
import { useDqe } from "../dqe/useDqe";
import { useVersions } from "../versions";
import { DialogueComparaison } from "./DialogueComparaison";
import "./offre.css";

export interface ProprietesPageOffre {
  readonly affaire: Affaire;
  readonly figures: FiguresProjet | undefined;
  /** The project's status badge. */
  readonly badge: ReactNode;
  /** Runs the submission through the lifecycle and its confirmation; undefined when the
   * current status does not offer it. */
  readonly remettre: (() => void) | undefined;
  /** Why the last submission changed nothing, when it did not. */
  readonly refus?: string | undefined;
  /** Why the submission is disabled for a reader; undefined when it is not. */
  readonly verrou?: string | undefined;
}

function Pieces({ affaire, figures }: Pick<ProprietesPageOffre, "affaire" | "figures">) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const { metre, document, exporter, exportEnCours } = useDqe(affaire, figures);
  // figures still on their way are not an empty bill: the buttons wait for them
  const sansMetre = (metre.enfants[RACINE] ?? []).length === 0;
  const lettresPossibles = lettresDisponibles(langue);
  const [options, setOptions] = useState({ garde: true, lettres: true, signature: true });
  const cases = [
    ["garde", options.garde, false],
    ["lettres", options.lettres && lettresPossibles, !lettresPossibles],
    ["signature", options.signature, false],
  ] as const;

  return (
    <section className="cadre-offre" aria-labelledby="offre-pieces">
      <h3 id="offre-pieces">{t("offre.pieces.titre")}</h3>
      <p className="texte-secondaire">
        {t(sansMetre ? "offre.pieces.indisponible" : "offre.pieces.texte")}
      </p>
      <div className="cartes-offre">
        <div className="carte-offre">
          <h4>{t("offre.pieces.pdf")}</h4>
          <fieldset>
            <legend className="legende-cachee">{t("offre.pieces.options")}</legend>
            {cases.map(([option, coche, desactivee]) => (
              <label key={option} className="case-offre">
                <input
                  type="checkbox"
                  checked={coche}
                  disabled={desactivee}
                  onChange={(evenement) => {
                    setOptions((courantes) => ({
                      ...courantes,
                      [option]: evenement.target.checked,
                    }));
                  }}
                />
                {t(`dqe.export.options.${option}`)}
              </label>
            ))}
          </fieldset>
          {document ? (
            <Link
              className="bouton"
              to="/impression/$affaireId/dqe"
              params={{ affaireId: affaire.id }}
              search={{ ...options, lettres: options.lettres && lettresPossibles }}
            >
              {t("dqe.export.imprimer")}
            </Link>
          ) : (
            <button type="button" className="bouton" disabled>
              {t("dqe.export.imprimer")}
            </button>
          )}
        </div>
        <div className="carte-offre">
          <h4>{t("offre.pieces.excel")}</h4>
          <p className="texte-secondaire">{t("dqe.export.aideExcel")}</p>
          <button
            type="button"
            className="bouton"
            disabled={!document || exportEnCours}
            onClick={() => {
              void exporter();
            }}
          >
            {t("dqe.export.excel")}
          </button>
        </div>
      </div>
    </section>
  );
}

function Versions({ affaire }: Pick<ProprietesPageOffre, "affaire">) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const versions = useVersions((etat) => etat.lire(affaire.id));
  const [comparaison, setComparaison] = useState(false);

  return (
    <section className="cadre-offre" aria-labelledby="offre-versions">
      <div className="entete-cadre-offre">
        <h3 id="offre-versions">{t("offre.versions.titre")}</h3>
        <button
          type="button"
          className="bouton"
          disabled={versions.length === 0}
          onClick={() => {
            setComparaison(true);
          }}
        >
          {t("versions.bouton")}
        </button>
      </div>
      <p className="texte-secondaire">{t("offre.versions.texte")}</p>
      {versions.length === 0 ? (
        <p className="texte-secondaire">{t("apercu.aucuneVersion")}</p>
      ) : (
        <table className="tableau tableau-versions">
          <thead>
            <tr>
              <th>{t("offre.versions.version")}</th>
              <th>{t("offre.versions.date")}</th>
              <th className="nombre">{t("offre.versions.postes")}</th>
              <th className="nombre">{t("dqe.totalHt")}</th>
            </tr>
          </thead>
          <tbody>
            {versions.toReversed().map((version) => (
              <tr key={version.id}>
                <td>{t("apercu.version", { n: version.numero })}</td>
                <td>{date(version.date, langue)}</td>
                <td className="nombre">{version.lignes.length}</td>
                <td className="nombre">
                  {formaterMontant(version.totalHt, version.devise, langue)}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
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

function Remise({
  affaire,
  badge,
  remettre,
  refus,
  verrou,
}: Pick<ProprietesPageOffre, "affaire" | "badge" | "remettre" | "refus" | "verrou">) {
  const { t } = useTranslation();
  const suivante = useVersions((etat) => etat.lire(affaire.id).length + 1);
  return (
    <section className="cadre-offre" aria-labelledby="offre-remise">
      <div className="entete-cadre-offre">
        <h3 id="offre-remise">{t("offre.remise.titre")}</h3>
        {badge}
      </div>
      {remettre ? (
        <>
          <p>{t("offre.remise.texte", { n: suivante })}</p>
          <button
            type="button"
            className="bouton bouton-principal"
            disabled={verrou !== undefined}
            data-infobulle={verrou}
            onClick={remettre}
          >
            {t("cycle.actions.remettre")}
          </button>
          {refus && (
            <p className="message-erreur" role="alert">
              {refus}
            </p>
          )}
        </>
      ) : (
        <p className="texte-secondaire">{t("offre.remise.dejaRemise")}</p>
      )}
    </section>
  );
}

export function PageOffre(proprietes: ProprietesPageOffre) {
  const { t } = useTranslation();
  return (
    <section className="page-offre" aria-label={t("affaire.sections.offre.titre")}>
      <Pieces affaire={proprietes.affaire} figures={proprietes.figures} />
      <Versions affaire={proprietes.affaire} />
      <Remise {...proprietes} />
    </section>
  );
}
