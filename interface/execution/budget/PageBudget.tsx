// The project's execution budget: indicators, the budget by lot and category against the actual
// costs with their variances, and the actual costs. Everything shown is the core's budget over
// the frozen prices, recomputed from the records at each display.
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { signe } from "../../commun/decimales";
import { pourcentage } from "../../commun/format";
import { langueCourante } from "../../commun/i18n/traduction";
import type { Statut } from "../../enregistrements/affaire";
import type { EntreesProjet } from "../../valeurs/chiffrage";
import type { CalculBudget } from "../../valeurs/execution";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { arrondirTexte, formaterMontant, type LangueAffichage } from "../../valeurs/format";
import { useCouts } from "../couts";
import { CoutsReels } from "./CoutsReels";
import { groupesBudget, type GroupeLot } from "./tableauBudget";
import "./budget.css";

const OBTENUES = new Set<Statut>(["gagnee", "execution", "terminee"]);

interface ProprietesPageBudget {
  readonly entrees: EntreesProjet;
  readonly noyau: FonctionsNoyau;
  /** Whether the member may record costs. */
  readonly modifiable: boolean;
  readonly aujourdhui: string;
  readonly nouvelId: () => string;
}

export function PageBudget(p: ProprietesPageBudget) {
  const { t } = useTranslation();
  const { affaire, prix } = p.entrees;
  const ouvert = OBTENUES.has(affaire.statut) && prix?.gel !== undefined;
  return (
    <section className="page page-budget" aria-labelledby="budget-titre">
      <header className="page-entete">
        <h2 id="budget-titre">{t("affaire.sections.budget.titre")}</h2>
      </header>
      {ouvert ? <ContenuBudget {...p} /> : <p className="etat-vide">{t("budget.nonObtenue")}</p>}
    </section>
  );
}

function ContenuBudget(p: ProprietesPageBudget) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const { entrees, noyau } = p;
  const couts = useCouts((etat) => etat.lire(entrees.affaire.id));
  const reponse = useMemo(() => noyau.calculBudget(entrees, couts), [noyau, entrees, couts]);
  if (!reponse.ok) {
    console.error("Budget impossible", reponse.erreur);
    return <p className="avis">{t("budget.erreurs.interne")}</p>;
  }
  const calcul = reponse.resultat;
  const argent = (texte: string, signeAffiche = false) =>
    formaterMontant(arrondirTexte(texte, calcul.decimales) ?? texte, calcul.devise, langue, {
      signe: signeAffiche,
    });
  return (
    <>
      <Indicateurs calcul={calcul} argent={argent} />
      <p className="texte-secondaire aide-budget">{t("budget.aide")}</p>
      <TableauBudget calcul={calcul} argent={argent} langue={langue} />
      <CoutsReels
        affaireId={entrees.affaire.id}
        lots={calcul.lots}
        devise={calcul.devise}
        modifiable={p.modifiable}
        aujourdhui={p.aujourdhui}
        nouvelId={p.nouvelId}
      />
    </>
  );
}

type Argent = (texte: string, signeAffiche?: boolean) => string;

function Indicateurs({ calcul, argent }: { calcul: CalculBudget; argent: Argent }) {
  const { t } = useTranslation();
  const { totaux } = calcul;
  // the projected cost never falls below the budget: the margin can only shrink
  const perte = totaux.depassement;
  const depasse = signe(perte) > 0;
  const indicateurs = [
    ["marche", calcul.marche],
    ["budget", totaux.budget],
    ["reel", totaux.reel],
    ["projete", totaux.projete],
    ["margePrevue", totaux.margePrevue],
    ["margeProjetee", totaux.margeProjetee],
  ] as const;
  return (
    <dl className="indicateurs-budget">
      {indicateurs.map(([nom, valeur]) => (
        <div key={nom} className="indicateur-budget" data-indicateur={nom}>
          <dt>{t(`budget.indicateurs.${nom}`)}</dt>
          <dd
            className={
              nom === "margeProjetee" ? (depasse ? "ecart-depassement" : "ecart-economie") : ""
            }
          >
            {argent(valeur)}
          </dd>
          {nom === "margeProjetee" && depasse && (
            <dd className="ecart-depassement detail-indicateur">
              {t("budget.indicateurs.depassement", { montant: argent(perte) })}
            </dd>
          )}
        </div>
      ))}
    </dl>
  );
}

interface ProprietesTableau {
  readonly calcul: CalculBudget;
  readonly argent: Argent;
  readonly langue: LangueAffichage;
}

function TableauBudget({ calcul, argent, langue }: ProprietesTableau) {
  const { t } = useTranslation();
  const groupes = groupesBudget(calcul);
  if (groupes.length === 0) return <p className="etat-vide">{t("budget.vide")}</p>;
  return (
    <table className="tableau tableau-budget">
      <thead>
        <tr>
          <th>{t("budget.colonnes.poste")}</th>
          <th className="nombre">{t("budget.colonnes.budget")}</th>
          <th className="nombre">{t("budget.colonnes.reel")}</th>
          <th className="nombre">{t("budget.colonnes.ecart")}</th>
          <th>{t("budget.colonnes.consomme")}</th>
        </tr>
      </thead>
      {groupes.map((groupe) => (
        <GroupeBudget key={groupe.lot} groupe={groupe} argent={argent} langue={langue} />
      ))}
    </table>
  );
}

function GroupeBudget({
  groupe,
  argent,
  langue,
}: {
  groupe: GroupeLot;
  argent: Argent;
  langue: LangueAffichage;
}) {
  const { t } = useTranslation();
  const cellules = (budget: string, reel: string, ecart: string) => {
    const depense = signe(reel) !== 0;
    const depasse = signe(ecart) > 0;
    return (
      <>
        <td className="nombre">{argent(budget)}</td>
        <td className="nombre">{depense ? argent(reel) : "—"}</td>
        <td
          className={`nombre ${depense ? (depasse ? "ecart-depassement" : "ecart-economie") : ""}`}
        >
          {depense && argent(ecart, true)}
          {depense && depasse && <span className="visuellement-cache">{t("budget.depasse")}</span>}
        </td>
      </>
    );
  };
  return (
    <tbody>
      <tr className="rangee-lot">
        <th scope="rowgroup">
          <bdi>{groupe.libelle ?? t("budget.horsLot")}</bdi>
        </th>
        {cellules(groupe.budget, groupe.reel, groupe.ecart)}
        <td />
      </tr>
      {groupe.categories.map((ligne) => (
        <tr key={ligne.categorie} data-categorie={ligne.categorie}>
          <th scope="row" className="rangee-categorie">
            {t(`budget.categories.${ligne.categorie}`)}
          </th>
          {cellules(ligne.budget, ligne.reel, ligne.ecart)}
          <td>
            {ligne.consomme !== null && (
              <Consommation pourcent={Number(ligne.consomme)} langue={langue} />
            )}
          </td>
        </tr>
      ))}
    </tbody>
  );
}

function Consommation({ pourcent, langue }: { pourcent: number; langue: LangueAffichage }) {
  const { t } = useTranslation();
  const depasse = pourcent > 100;
  return (
    <span className={`consommation ${depasse ? "consommation-depassee" : ""}`}>
      <span className="jauge" aria-hidden="true">
        <span
          className="jauge-remplie"
          style={{ inlineSize: `${String(Math.min(pourcent, 100))}%` }}
        />
      </span>
      <span className="nombre">
        {pourcentage(pourcent, langue)}
        {depasse && <span className="visuellement-cache">{` ${t("budget.depasse")}`}</span>}
      </span>
    </span>
  );
}
