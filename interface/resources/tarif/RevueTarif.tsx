// The review: filter tabs with their counts, the unchanged prices' note, ticking every shown row
// or none, and one table row per change with what it was matched to and by how much it moves.
import { useTranslation } from "react-i18next";
import { IconeAlerte } from "../../commun/icones";
import { langueCourante } from "../../commun/i18n/traduction";
import type { EtatRessources } from "../../enregistrements/ressources";
import type { LigneTarifAnalysee } from "../../valeurs/bureautique";
import { formaterDixiemes, formaterMontant } from "../../valeurs/format";
import { cocherLignes, comptesFiltres, FILTRES, lignesDuFiltre, type FiltreTarif } from "./revue";

export const SEUIL_ALERTE = "20";

interface ProprietesRevue {
  readonly etat: EtatRessources;
  readonly devise: string;
  readonly lignes: readonly LigneTarifAnalysee[];
  readonly coches: ReadonlySet<number>;
  readonly filtre: FiltreTarif;
  readonly choisirFiltre: (filtre: FiltreTarif) => void;
  readonly cocher: (coches: ReadonlySet<number>) => void;
}

export function RevueTarif(p: ProprietesRevue) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const comptes = comptesFiltres(p.lignes);
  const montrees = lignesDuFiltre(p.lignes, p.filtre);
  const inchanges = p.lignes.length - comptes.tout;
  const montant = (valeur: string | null) =>
    valeur === null ? "—" : <bdi dir="ltr">{formaterMontant(valeur, p.devise, langue)}</bdi>;
  const ressource = (ligne: LigneTarifAnalysee) =>
    ligne.ressourceId === null ? undefined : p.etat.ressources[ligne.ressourceId];

  return (
    <div className="revue-tarif">
      <div className="barre-revue-tarif">
        <div className="filtres-catalogue" role="group" aria-label={t("ressources.tarif.filtre")}>
          {FILTRES.map((filtre) => (
            <button
              key={filtre}
              type="button"
              className="filtre"
              aria-pressed={filtre === p.filtre}
              data-signale={filtre === "alertes" && comptes.alertes > 0}
              onClick={() => {
                p.choisirFiltre(filtre);
              }}
            >
              {`${t(`ressources.tarif.filtres.${filtre}`)} (${String(comptes[filtre])})`}
            </button>
          ))}
        </div>
        {inchanges > 0 && (
          <span className="texte-secondaire">
            {t("ressources.tarif.inchanges", { count: inchanges })}
          </span>
        )}
        <span className="actions-revue-tarif">
          <button
            type="button"
            className="bouton bouton-discret"
            onClick={() => {
              p.cocher(cocherLignes(p.coches, montrees, true));
            }}
          >
            {t("ressources.tarif.toutRetenir")}
          </button>
          <button
            type="button"
            className="bouton bouton-discret"
            onClick={() => {
              p.cocher(cocherLignes(p.coches, montrees, false));
            }}
          >
            {t("ressources.tarif.toutDecocher")}
          </button>
        </span>
      </div>
      <div className="defilement-revue-tarif">
        <table className="tableau tableau-tarif">
          <thead>
            <tr>
              <th scope="col">
                <span className="titre-cache-tarif">{t("ressources.tarif.colonnes.retenir")}</span>
              </th>
              <th scope="col">{t("ressources.tarif.colonnes.ligne")}</th>
              <th scope="col">{t("ressources.tarif.colonnes.ressource")}</th>
              <th scope="col">{t("ressources.tarif.colonnes.unite")}</th>
              <th scope="col" className="nombre">
                {t("ressources.tarif.colonnes.ancien")}
              </th>
              <th scope="col" className="nombre">
                {t("ressources.tarif.colonnes.nouveau")}
              </th>
              <th scope="col" className="nombre">
                {t("ressources.tarif.colonnes.ecart")}
              </th>
            </tr>
          </thead>
          <tbody>
            {montrees.map((ligne) => {
              const trouvee = ressource(ligne);
              const coche = p.coches.has(ligne.source);
              return (
                <tr key={ligne.source} className={ligne.alerte ? "ligne-alerte" : undefined}>
                  <td>
                    <input
                      type="checkbox"
                      checked={coche}
                      aria-label={ligne.designation}
                      onChange={() => {
                        p.cocher(cocherLignes(p.coches, [ligne], !coche));
                      }}
                    />
                  </td>
                  <td>
                    <span className="designation-tarif">{ligne.designation}</span>
                    {ligne.code !== "" && <small className="code-tarif">{ligne.code}</small>}
                  </td>
                  <td>
                    {trouvee ? (
                      <>
                        <span className="designation-tarif">{trouvee.designation}</span>
                        <small className="code-tarif">
                          {[trouvee.code, ligne.par ? t(`ressources.tarif.par.${ligne.par}`) : ""]
                            .filter((texte) => texte !== "")
                            .join(" · ")}
                        </small>
                      </>
                    ) : (
                      <span className="nouvelle-ressource">{t("ressources.tarif.creer")}</span>
                    )}
                  </td>
                  <td>{ligne.unite || trouvee?.unite}</td>
                  <td className="nombre">{montant(ligne.ancien)}</td>
                  <td className="nombre">{montant(ligne.prix)}</td>
                  <td className="nombre ecart-tarif" data-statut={ligne.statut}>
                    {ligne.alerte && (
                      <span
                        className="marque-alerte-tarif"
                        role="img"
                        tabIndex={0}
                        aria-label={t("ressources.tarif.alerte", { seuil: SEUIL_ALERTE })}
                        data-infobulle={t("ressources.tarif.alerte", { seuil: SEUIL_ALERTE })}
                      >
                        <IconeAlerte taille={15} />
                      </span>
                    )}
                    {ligne.ecart === null ? (
                      t(`ressources.tarif.statuts.${ligne.statut}`)
                    ) : (
                      <bdi dir="ltr">{`${formaterDixiemes(ligne.ecart, langue, { signe: true })} %`}</bdi>
                    )}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
      <p className="texte-secondaire aide-revue-tarif">
        {t("ressources.tarif.aideRevue", { seuil: SEUIL_ALERTE })}
      </p>
    </div>
  );
}
