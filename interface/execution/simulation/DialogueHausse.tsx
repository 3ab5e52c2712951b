// The impact of a price increase on every running project: rules by nature and word, and for
// each project in study or under contract its amount, the extra direct cost and its effect.
// Reads what it is given and computes through the core: nothing is written anywhere.
import { useDeferredValue, useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { signe } from "../../commun/decimales";
import { langueCourante } from "../../commun/i18n/traduction";
import type { Affaire } from "../../enregistrements/affaire";
import type { EntreesProjet } from "../../valeurs/chiffrage";
import type {
  LigneSimulation,
  ProjetSimule,
  RegleHausse,
  TotalSimulation,
} from "../../valeurs/execution";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import {
  arrondirTexte,
  formaterMontant,
  formaterNombre,
  type LangueAffichage,
} from "../../valeurs/format";
import { NATURES_HAUSSE, nouvelleRegle, pourcentTape, regleActive } from "./regles";
import "./hausse.css";

export interface ProprietesDialogueHausse {
  readonly noyau: FonctionsNoyau;
  /** The company's projects in register order, with their take-off (null without one). */
  readonly projets: readonly (ProjetSimule & { readonly affaire: Affaire })[];
  readonly ressources: EntreesProjet["ressources"];
  readonly parametres: EntreesProjet["parametres"];
  readonly nouvelId: () => string;
  readonly fermer: () => void;
}

const COLONNES = ["affaire", "statut", "montant", "surcout", "effet"] as const;
const EXPLIQUEES = new Set<string>(["montant", "surcout", "effet"]);

export function DialogueHausse(p: ProprietesDialogueHausse) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const dialogue = useRef<HTMLDialogElement>(null);
  const [regles, setRegles] = useState<readonly RegleHausse[]>(() => [nouvelleRegle(p.nouvelId())]);
  const reglesCalculees = useDeferredValue(regles);
  useEffect(() => {
    dialogue.current?.showModal();
  }, []);

  const { noyau, projets, ressources, parametres } = p;
  const reponse = useMemo(() => {
    if (!reglesCalculees.some(regleActive)) return null;
    const calcul = noyau.simulerHausse(projets, ressources, parametres, reglesCalculees);
    const totaux = calcul.ok ? noyau.totauxSimulation(calcul.resultat) : calcul;
    if (!totaux.ok) {
      console.error("Simulation impossible", totaux.erreur);
      return "erreur";
    }
    return { lignes: calcul.ok ? calcul.resultat : [], totaux: totaux.resultat };
  }, [noyau, projets, ressources, parametres, reglesCalculees]);

  const changer = (id: string, champs: Partial<RegleHausse>) => {
    setRegles((courantes) => courantes.map((r) => (r.id === id ? { ...r, ...champs } : r)));
  };

  return (
    <dialog
      ref={dialogue}
      className="dialogue-confirmation dialogue-hausse"
      aria-labelledby="hausse-titre"
      onCancel={(evenement) => {
        evenement.preventDefault();
        p.fermer();
      }}
    >
      <div className="dialogue-contenu">
        <h2 id="hausse-titre">{t("hausse.titre")}</h2>
        <p className="texte-secondaire">{t("hausse.aide")}</p>
        <ul className="regles-hausse">
          {regles.map((regle) => (
            <li key={regle.id} className="regle-hausse">
              <select
                aria-label={t("hausse.nature")}
                value={regle.nature}
                onChange={(e) => {
                  changer(regle.id, { nature: e.target.value as RegleHausse["nature"] });
                }}
              >
                {NATURES_HAUSSE.map((nature) => (
                  <option key={nature} value={nature}>
                    {t(nature === "toutes" ? "hausse.toutes" : `hausse.natures.${nature}`)}
                  </option>
                ))}
              </select>
              <input
                aria-label={t("hausse.mot")}
                placeholder={t("hausse.motIndication")}
                value={regle.mot}
                onChange={(e) => {
                  changer(regle.id, { mot: e.target.value });
                }}
              />
              <span className="pourcent-hausse">
                <input
                  aria-label={t("hausse.pourcent")}
                  inputMode="decimal"
                  placeholder="15"
                  className="nombre"
                  value={regle.pourcent}
                  onChange={(e) => {
                    changer(regle.id, { pourcent: pourcentTape(e.target.value) });
                  }}
                />
                <span aria-hidden="true">%</span>
              </span>
              {regles.length > 1 && (
                <button
                  type="button"
                  className="bouton bouton-petit"
                  onClick={() => {
                    setRegles((courantes) => courantes.filter((r) => r.id !== regle.id));
                  }}
                >
                  {t("hausse.retirer")}
                </button>
              )}
            </li>
          ))}
        </ul>
        <button
          type="button"
          className="bouton bouton-petit"
          onClick={() => {
            setRegles((courantes) => [...courantes, nouvelleRegle(p.nouvelId())]);
          }}
        >
          {t("hausse.ajouter")}
        </button>
        {reponse === "erreur" ? (
          <p className="avis">{t("hausse.erreur")}</p>
        ) : (
          reponse && <Resultats {...reponse} projets={projets} langue={langue} />
        )}
        <div className="dialogue-boutons">
          <button type="button" className="bouton" onClick={p.fermer}>
            {t("hausse.fermer")}
          </button>
        </div>
      </div>
    </dialog>
  );
}

interface ProprietesResultats {
  readonly lignes: readonly LigneSimulation[];
  /** One per currency, from the core. */
  readonly totaux: readonly TotalSimulation[];
  readonly projets: ProprietesDialogueHausse["projets"];
  readonly langue: LangueAffichage;
}

/** Amounts rounded to units, in the row's currency. */
const unites = (texte: string, devise: string, langue: LangueAffichage, signeAffiche = false) =>
  formaterMontant(arrondirTexte(texte, 0) ?? texte, devise, langue, { signe: signeAffiche });

function Resultats({ lignes, totaux, projets, langue }: ProprietesResultats) {
  const { t } = useTranslation();
  if (lignes.length === 0) return <p className="etat-vide">{t("hausse.aucune")}</p>;
  const affaires = new Map(projets.map(({ affaire }) => [affaire.id, affaire]));
  return (
    <>
      <div className="resultats-hausse">
        <table className="tableau tableau-hausse">
          <thead>
            <tr>
              {COLONNES.map((colonne) => (
                <th
                  key={colonne}
                  className={colonne === "montant" || colonne === "surcout" ? "nombre" : undefined}
                  data-infobulle={
                    EXPLIQUEES.has(colonne) ? t(`hausse.explications.${colonne}`) : undefined
                  }
                >
                  {t(`hausse.colonnes.${colonne}`)}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {lignes.map((ligne) => (
              <RangeeHausse
                key={ligne.affaireId}
                ligne={ligne}
                affaire={affaires.get(ligne.affaireId)}
                langue={langue}
              />
            ))}
          </tbody>
          <tfoot>
            {totaux.map((total) => (
              <tr key={total.devise} className="total-hausse">
                <th scope="row" colSpan={2}>
                  {t("hausse.totaux.titre", { devise: total.devise })}
                </th>
                <td className="nombre">{unites(total.totalHt, total.devise, langue)}</td>
                <td className="nombre">{unites(total.surcout, total.devise, langue)}</td>
                <td>
                  <div className={signe(total.margePerdue) !== 0 ? "ecart-depassement" : ""}>
                    {t("hausse.totaux.margePerdue", {
                      montant: unites(total.margePerdue, total.devise, langue),
                    })}
                  </div>
                  <div>
                    {t("hausse.totaux.etudes", {
                      montant: avecPlus(
                        unites(total.ecartEtudes, total.devise, langue, true),
                        total.ecartEtudes,
                      ),
                    })}
                  </div>
                </td>
              </tr>
            ))}
          </tfoot>
        </table>
      </div>
      <ul className="explications-hausse">
        {[...EXPLIQUEES].map((colonne) => (
          <li key={colonne}>{t(`hausse.explications.${colonne}`)}</li>
        ))}
      </ul>
      <p className="texte-secondaire">{t("hausse.note")}</p>
    </>
  );
}

/** A difference that is not negative carries "+", 0 included. */
function avecPlus(formate: string, valeur: string): string {
  return signe(valeur) === 0 ? `+${formate}` : formate;
}

function RangeeHausse({
  ligne,
  affaire,
  langue,
}: {
  ligne: LigneSimulation;
  affaire: Affaire | undefined;
  langue: LangueAffichage;
}) {
  const { t } = useTranslation();
  const argent = (texte: string, signeAffiche = false) =>
    unites(texte, ligne.devise, langue, signeAffiche);
  return (
    <tr data-groupe={ligne.groupe}>
      <td>
        <bdi>{affaire?.nom}</bdi>
        {ligne.postesNonDetailles > 0 && (
          <span className="non-detailles">
            {t("hausse.nonDetailles", { count: ligne.postesNonDetailles })}
          </span>
        )}
      </td>
      <td>{affaire && t(`affaires.statuts.${affaire.statut}`)}</td>
      <td className="nombre">{ligne.totalHt === null ? "—" : argent(ligne.totalHt)}</td>
      <td className="nombre">{argent(ligne.surcout)}</td>
      <td>
        {ligne.groupe === "fige" ? (
          <span className={signe(ligne.surcout) !== 0 ? "ecart-depassement" : undefined}>
            {ligne.margePerdue === null
              ? "—"
              : t("hausse.margePerdue", {
                  part: `${formaterNombre(ligne.margePerdue, langue, 2)}\u00a0%`,
                })}
          </span>
        ) : ligne.totalApres === null || ligne.ecart === null ? (
          "—"
        ) : (
          <>
            <div>{t("hausse.nouveauMontant", { montant: argent(ligne.totalApres) })}</div>
            <div className="texte-secondaire">
              {avecPlus(argent(ligne.ecart, true), ligne.ecart)}
            </div>
          </>
        )}
      </td>
    </tr>
  );
}
