// The composition grid's columns: the resource (a search among the catalogue), its nature,
// the quantity per unit, the unit, the waste, the unit price in the active library and the
// line's amount as the core costed it.
import type { TFunction } from "i18next";
import type { ColonneCatalogue, OptionCellule } from "../commun/grille/colonnes";
import type { CodeLangue } from "../commun/i18n/traduction";
import type {
  Bibliotheque,
  EtatRessources,
  LigneComposition,
  Ressource,
} from "../enregistrements/ressources";
import type { ResultatComposition } from "../valeurs/chiffrage";
import { formaterMontant, formaterQuantite } from "../valeurs/format";
import { modifierLigne } from "./ouvrages";

export interface ContexteComposition {
  readonly t: TFunction;
  readonly langue: CodeLangue;
  readonly ouvrageId: string;
  readonly ressources: EtatRessources["ressources"];
  readonly ordreRessources: readonly string[];
  readonly bibliotheque: Bibliotheque | undefined;
  readonly devise: string;
  readonly cout: ResultatComposition | undefined;
  readonly lignes: readonly LigneComposition[];
  readonly appliquer: (change: (etat: EtatRessources) => EtatRessources) => void;
}

/** Every catalogue resource as a search option: designation (or code), then code and unit. */
export function optionsRessources(
  ressources: EtatRessources["ressources"],
  ordre: readonly string[],
): OptionCellule[] {
  return ordre.flatMap((id) => {
    const r = ressources[id];
    if (!r) return [];
    return [
      {
        valeur: r.id,
        libelle: r.designation || r.code,
        detail: r.unite === "" ? r.code : `${r.code} · ${r.unite}`,
      },
    ];
  });
}

const nonEquipe = (ligne: LigneComposition) => ligne.equipe !== true;

/** The waste of a composition line, shown with " %". */
export function colonnePerte(
  t: TFunction,
  langue: CodeLangue,
  largeur: string,
  modifier: (ligne: LigneComposition, champs: Partial<LigneComposition>) => void,
): ColonneCatalogue<LigneComposition> {
  return {
    id: "perte",
    titre: t("ressources.composition.perte"),
    largeur,
    genre: "nombre",
    valeur: (ligne) => ligne.perte,
    affichage: (ligne) =>
      ligne.perte === "" ? (
        <span className="grille-indication">0 %</span>
      ) : (
        <bdi dir="ltr">{`${formaterQuantite(ligne.perte, langue)}\u00a0%`}</bdi>
      ),
    valider: (ligne, perte) => {
      modifier(ligne, { perte });
    },
  };
}

export function colonnesComposition(c: ContexteComposition): ColonneCatalogue<LigneComposition>[] {
  const { t, langue, devise } = c;
  const ressourceDe = (ligne: LigneComposition): Ressource | undefined =>
    ligne.ressourceId === null ? undefined : c.ressources[ligne.ressourceId];
  const modifier = (ligne: LigneComposition, champs: Partial<LigneComposition>) => {
    c.appliquer((etat) => modifierLigne(etat, c.ouvrageId, ligne.id, champs));
  };
  const options = optionsRessources(c.ressources, c.ordreRessources);
  const rang = new Map(c.lignes.map((ligne, i) => [ligne.id, i]));
  const resultat = (ligne: LigneComposition) => c.cout?.lignes[rang.get(ligne.id) ?? -1];
  const prixDe = (ligne: LigneComposition) =>
    ligne.ressourceId === null ? undefined : c.bibliotheque?.prix[ligne.ressourceId]?.valeur;
  const nomBibliotheque = c.bibliotheque?.nom || t("ressources.bibliotheques.sansNom");
  return [
    {
      id: "ressource",
      titre: t("ressources.composition.ressource"),
      largeur: "minmax(240px, 1fr)",
      genre: "recherche",
      valeur: (ligne) => ligne.ressourceId ?? "",
      options: () => options,
      messageInvalide: t("ressources.table.choisirDansListe"),
      modifiable: nonEquipe,
      affichage: (ligne) => {
        const ressource = ressourceDe(ligne);
        return (
          <>
            {ressource ? (
              <span className="texte-coupe" data-infobulle-tronque="">
                {ressource.designation || ressource.code}
              </span>
            ) : (
              <span className="grille-indication">{t("ressources.composition.choisir")}</span>
            )}
            {ligne.equipe && <span className="badge-equipe">{t("ressources.equipe.badge")}</span>}
          </>
        );
      },
      valider: (ligne, ressourceId) => {
        modifier(ligne, { ressourceId });
      },
    },
    {
      id: "nature",
      titre: t("ressources.composition.nature"),
      largeur: "120px",
      genre: "affichage",
      affichage: (ligne) => {
        const ressource = ressourceDe(ligne);
        return ressource ? t(`ressources.natures.${ressource.nature}`) : "";
      },
    },
    {
      id: "quantite",
      titre: t("ressources.composition.quantite"),
      largeur: "100px",
      genre: "nombre",
      valeur: (ligne) => ligne.quantite,
      affichage: (ligne) => <bdi dir="ltr">{formaterQuantite(ligne.quantite, langue)}</bdi>,
      modifiable: nonEquipe,
      infobulleCellule: (ligne) =>
        ligne.equipe ? t("ressources.equipe.quantiteCalculee") : undefined,
      valider: (ligne, quantite) => {
        modifier(ligne, { quantite });
      },
    },
    {
      id: "unite",
      titre: t("ressources.composition.unite"),
      largeur: "60px",
      genre: "affichage",
      affichage: (ligne) => ressourceDe(ligne)?.unite ?? "",
    },
    colonnePerte(t, langue, "80px", modifier),
    {
      id: "pu",
      titre: t("ressources.composition.pu"),
      largeur: "130px",
      genre: "affichage",
      numerique: true,
      affichage: (ligne) => {
        if (ligne.ressourceId === null) return "";
        const prix = prixDe(ligne);
        return prix === undefined ? (
          <span className="alerte-ligne">⚠</span>
        ) : (
          <bdi dir="ltr">{formaterMontant(prix, devise, langue)}</bdi>
        );
      },
      infobulleCellule: (ligne) =>
        ligne.ressourceId !== null && prixDe(ligne) === undefined
          ? `${t("ressources.infobulles.sansPrix", { bibliotheque: nomBibliotheque })} ${t("ressources.infobulles.completerCatalogue")}`
          : undefined,
    },
    {
      id: "montant",
      titre: t("ressources.composition.montant"),
      infobulle: t("ressources.infobulles.montant"),
      largeur: "140px",
      genre: "affichage",
      numerique: true,
      affichage: (ligne) => {
        const r = resultat(ligne);
        if (r?.ok) return <bdi dir="ltr">{formaterMontant(r.montant, devise, langue)}</bdi>;
        if (ligne.ressourceId === null && r?.erreur === "prix_manquant") return "";
        return <span className="alerte-ligne">⚠</span>;
      },
      infobulleCellule: (ligne) => {
        const r = resultat(ligne);
        if (!r || r.ok) return undefined;
        if (ligne.ressourceId === null) {
          return r.erreur === "prix_manquant"
            ? undefined
            : t("ressources.erreurs.ressource_manquante");
        }
        return t(`ressources.erreurs.${r.erreur}`);
      },
    },
  ];
}
