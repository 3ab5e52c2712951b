// The project resources grid's columns: code, designation, unit, the library's price, the project
// price (the library's price as its placeholder), the gap between them and the price's origin.
import type { TFunction } from "i18next";
import type { ColonneCatalogue } from "../../commun/grille/colonnes";
import { date } from "../../commun/format";
import type { CodeLangue } from "../../commun/i18n/traduction";
import type { Bibliotheque, EtatRessources, Ressource } from "../../enregistrements/ressources";
import { definirPrixProjet } from "../../resources/bibliotheques";
import { originePrixProjet, prixAncien } from "../../resources/prixProjet";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { formaterMontant } from "../../valeurs/format";
import { ecartPourcent } from "./besoins";

export interface ContexteColonnesProjet {
  readonly t: TFunction;
  readonly langue: CodeLangue;
  readonly noyau: FonctionsNoyau;
  readonly etat: EtatRessources;
  readonly projet: string;
  /** The project's library; the library price and gap columns are left out without one. */
  readonly bibliotheque: Bibliotheque | undefined;
  readonly devise: string;
  readonly necessaires: ReadonlySet<string>;
  readonly maintenant: Date;
  readonly appliquer: (change: (etat: EtatRessources) => EtatRessources) => void;
}

/** A gap's text with one decimal, "+" before a positive value, and its class. */
export function ecartAffiche(
  pourcent: string,
  langue: CodeLangue,
): { texte: string; classe: string } {
  const nul = /^-?0(\.0*)?$/.test(pourcent);
  const negatif = !nul && pourcent.startsWith("-");
  const nombre = new Intl.NumberFormat(langue, {
    minimumFractionDigits: 1,
    maximumFractionDigits: 1,
  }).format((nul ? "0" : pourcent) as Intl.StringNumericLiteral);
  return {
    texte: `${!nul && !negatif ? "+" : ""}${nombre} %`,
    classe: nul ? "ecart-nul" : negatif ? "ecart-economie" : "ecart-depassement",
  };
}

export function colonnesRessourcesProjet(c: ContexteColonnesProjet): ColonneCatalogue<Ressource>[] {
  const { t, langue, etat, projet, bibliotheque, devise } = c;
  const montant = (valeur: string) => (
    <bdi dir="ltr">{formaterMontant(valeur, devise, langue)}</bdi>
  );
  const prixBibliotheque = (r: Ressource) => bibliotheque?.prix[r.id];
  const prixProjet = (r: Ressource) => etat.surcharges[projet]?.[r.id];

  const colonnes: (ColonneCatalogue<Ressource> | false)[] = [
    {
      id: "code",
      titre: t("ressources.colonnes.code"),
      largeur: "100px",
      genre: "affichage",
      valeur: (r) => r.code,
    },
    {
      id: "designation",
      titre: t("ressources.colonnes.designation"),
      largeur: "minmax(240px, 1fr)",
      genre: "affichage",
      affichage: (r) => (
        <span className="texte-coupe" data-infobulle-tronque="">
          {r.designation}
        </span>
      ),
    },
    {
      id: "unite",
      titre: t("ressources.colonnes.unite"),
      largeur: "70px",
      genre: "affichage",
      valeur: (r) => r.unite,
    },
    bibliotheque !== undefined && {
      id: "bibliotheque",
      titre: t("ressources.projet.prixBibliotheque"),
      largeur: "150px",
      genre: "affichage",
      numerique: true,
      affichage: (r) => {
        const prix = prixBibliotheque(r);
        return prix ? montant(prix.valeur) : "—";
      },
    },
    {
      id: "projet",
      titre: t("ressources.projet.prixProjet"),
      infobulle: t("ressources.infobulles.surcharge"),
      largeur: "150px",
      genre: "nombre",
      valeur: (r) => prixProjet(r) ?? "",
      affichage: (r) => {
        const propre = prixProjet(r);
        if (propre !== undefined) return montant(propre);
        const prix = prixBibliotheque(r);
        return prix ? <span className="grille-indication">{montant(prix.valeur)}</span> : "";
      },
      infobulleCellule: () => t("ressources.infobulles.surcharge"),
      valider: (r, valeur) => {
        c.appliquer((courant) => definirPrixProjet(courant, projet, r.id, valeur));
      },
    },
    bibliotheque !== undefined && {
      id: "ecart",
      titre: t("ressources.projet.ecart"),
      largeur: "100px",
      genre: "affichage",
      numerique: true,
      affichage: (r) => {
        const propre = prixProjet(r);
        const reference = prixBibliotheque(r);
        if (propre === undefined || !reference) return "";
        const pourcent = ecartPourcent(c.noyau, propre, reference.valeur);
        if (pourcent === null) return "";
        const { texte, classe } = ecartAffiche(pourcent, langue);
        return (
          <bdi dir="ltr" className={classe}>
            {texte}
          </bdi>
        );
      },
      infobulleCellule: (r) =>
        prixProjet(r) !== undefined && !prixBibliotheque(r)
          ? t("ressources.infobulles.ecartSansReference")
          : undefined,
    },
    {
      id: "source",
      titre: t("ressources.projet.source"),
      largeur: "150px",
      genre: "affichage",
      affichage: (r) => {
        const origine = originePrixProjet(etat, projet, r.id);
        if (!origine) {
          return c.necessaires.has(r.id) ? (
            <span className="sans-prix">⚠ {t("ressources.projet.sources.manquantUtilise")}</span>
          ) : (
            <span className="texte-secondaire">{t("ressources.projet.sources.manquant")}</span>
          );
        }
        if (origine.type === "projet") return t("ressources.projet.sources.projet");
        const entree = prixBibliotheque(r);
        const ancien = entree !== undefined && prixAncien(entree, c.maintenant);
        return (
          <span className="origine-prix">
            <span>{t(`ressources.projet.sources.${origine.source}`)}</span>
            <span className={ancien ? "prix-ancien" : "texte-secondaire"}>
              {ancien && "⚠ "}
              {date(origine.majLe, langue)}
            </span>
          </span>
        );
      },
      infobulleCellule: (r) => {
        const entree = prixBibliotheque(r);
        return prixProjet(r) === undefined && entree && prixAncien(entree, c.maintenant)
          ? t("ressources.projet.prixAncien")
          : undefined;
      },
    },
  ];
  return colonnes.filter((colonne) => colonne !== false);
}
