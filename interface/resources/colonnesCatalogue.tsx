// The catalogue's columns: code, designation, family, nature, unit, price in the active library,
// its update time with the history sparkline, and the assemblies using the resource.
import type { TFunction } from "i18next";
import type { ColonneCatalogue } from "../commun/grille/colonnes";
import { tempsRelatif } from "../commun/format";
import type { CodeLangue } from "../commun/i18n/traduction";
import type {
  EtatRessources,
  Nature,
  PrixBibliotheque,
  Ressource,
} from "../enregistrements/ressources";
import { formaterMontant } from "../valeurs/format";
import { FAMILLES, NATURES, modifierRessource, type ChampsRessource } from "./catalogue";
import { definirPrixBibliotheque } from "./prixBibliotheque";
import { Tendance } from "./Tendance";

/** A catalogue row: a resource and its price in the active library. The same object while both
 * are, so that recording one price draws one row again. */
export interface LigneCatalogue {
  readonly id: string;
  readonly ressource: Ressource;
  readonly prix: PrixBibliotheque | undefined;
}

const lignesConnues = new WeakMap<Ressource, LigneCatalogue>();

export function ligneCatalogue(ressource: Ressource, prix: PrixBibliotheque | undefined) {
  const connue = lignesConnues.get(ressource);
  if (connue && connue.prix === prix) return connue;
  const ligne = { id: ressource.id, ressource, prix };
  lignesConnues.set(ressource, ligne);
  return ligne;
}

/** What the library gives the columns: it stays the same while only its prices change. */
export interface BibliothequeAffichee {
  readonly id: string;
  readonly nom: string;
  readonly devise: string;
}

export interface ContexteColonnes {
  readonly t: TFunction;
  readonly langue: CodeLangue;
  readonly bibliotheque: BibliothequeAffichee | undefined;
  readonly prixModifiables: boolean;
  /** Assemblies using each resource, in assembly order. */
  readonly usages: ReadonlyMap<string, readonly string[]>;
  readonly ouvrages: EtatRessources["ouvrages"];
  readonly appliquer: (change: (etat: EtatRessources) => EtatRessources) => void;
  readonly maintenant: () => Date;
}

export function colonnesCatalogue(c: ContexteColonnes): ColonneCatalogue<LigneCatalogue>[] {
  const { t, langue, bibliotheque } = c;
  const modifier = (ressource: Ressource, champs: ChampsRessource) => {
    c.appliquer((etat) => modifierRessource(etat, ressource.id, champs));
  };
  const nomBibliotheque = bibliotheque?.nom || t("ressources.bibliotheques.sansNom");
  const devise = bibliotheque?.devise ?? "XOF";
  const dateHeure = new Intl.DateTimeFormat(langue, { dateStyle: "medium", timeStyle: "short" });
  const maintenant = c.maintenant();
  return [
    {
      id: "code",
      titre: t("ressources.colonnes.code"),
      largeur: "96px",
      genre: "texte",
      valeur: ({ ressource: r }) => r.code,
      valider: ({ ressource: r }, code) => {
        modifier(r, { code });
      },
    },
    {
      id: "designation",
      titre: t("ressources.colonnes.designation"),
      largeur: "minmax(220px, 1.4fr)",
      genre: "texte",
      valeur: ({ ressource: r }) => r.designation,
      indication: t("ressources.indications.designation"),
      affichage: ({ ressource: r }) =>
        r.designation === "" ? (
          <span className="grille-indication">{t("ressources.indications.designation")}</span>
        ) : (
          <span className="texte-coupe" data-infobulle-tronque="">
            {r.designation}
          </span>
        ),
      valider: ({ ressource: r }, designation) => {
        modifier(r, { designation });
      },
    },
    {
      id: "famille",
      titre: t("ressources.colonnes.famille"),
      largeur: "165px",
      genre: "choix",
      valeur: ({ ressource: r }) => r.famille ?? "",
      affichage: ({ ressource: r }) => (
        <span className="texte-coupe" data-infobulle-tronque="">
          {r.famille ?? "—"}
        </span>
      ),
      options: ({ ressource: r }) => [
        { valeur: "", libelle: "—" },
        ...[...FAMILLES, ...(r.famille && !FAMILLES.includes(r.famille) ? [r.famille] : [])].map(
          (famille) => ({ valeur: famille, libelle: famille }),
        ),
      ],
      valider: ({ ressource: r }, famille) => {
        modifier(r, { famille: famille === "" ? undefined : famille });
      },
    },
    {
      id: "nature",
      titre: t("ressources.colonnes.nature"),
      largeur: "130px",
      genre: "choix",
      valeur: ({ ressource: r }) => r.nature,
      affichage: ({ ressource: r }) => (
        <span className={`nature nature-${r.nature}`}>{t(`ressources.natures.${r.nature}`)}</span>
      ),
      options: () =>
        NATURES.map((nature) => ({ valeur: nature, libelle: t(`ressources.natures.${nature}`) })),
      valider: ({ ressource: r }, nature) => {
        modifier(r, { nature: nature as Nature });
      },
    },
    {
      id: "unite",
      titre: t("ressources.colonnes.unite"),
      largeur: "68px",
      genre: "unite",
      valeur: ({ ressource: r }) => r.unite,
      indication: t("metre.indications.unite"),
      valider: ({ ressource: r }, unite) => {
        modifier(r, { unite });
      },
    },
    {
      id: "prix",
      titre: `${t("ressources.colonnes.prix")} (${devise})`,
      infobulle: t("ressources.infobulles.prixColonne", { bibliotheque: nomBibliotheque }),
      largeur: "135px",
      genre: "nombre",
      valeur: (r) => r.prix?.valeur ?? "",
      affichage: ({ prix }) =>
        prix ? (
          <bdi dir="ltr">{formaterMontant(prix.valeur, devise, langue)}</bdi>
        ) : (
          <span className="grille-indication">{t("ressources.indications.sansPrix")}</span>
        ),
      modifiable: () => c.prixModifiables,
      valider: (r, valeur) => {
        const id = bibliotheque?.id;
        if (id === undefined) return;
        const horodatage = c.maintenant().toISOString();
        c.appliquer((etat) => definirPrixBibliotheque(etat, id, { [r.id]: valeur }, horodatage));
      },
    },
    {
      id: "maj",
      titre: t("ressources.colonnes.maj"),
      largeur: "145px",
      genre: "affichage",
      affichage: ({ prix }) => {
        if (!prix) return <span className="sans-prix">⚠ {t("ressources.sansPrix")}</span>;
        return (
          <>
            <span className="texte-coupe">{tempsRelatif(prix.majLe, maintenant, langue)}</span>
            <Tendance prix={prix} devise={devise} langue={langue} />
          </>
        );
      },
      infobulleCellule: ({ prix }) => {
        if (!prix) return t("ressources.infobulles.sansPrix", { bibliotheque: nomBibliotheque });
        const moment = new Date(prix.majLe);
        return Number.isNaN(moment.getTime()) ? prix.majLe : dateHeure.format(moment);
      },
    },
    {
      id: "usage",
      titre: t("ressources.colonnes.usage"),
      largeur: "110px",
      genre: "affichage",
      affichage: (r) => {
        const nombre = c.usages.get(r.id)?.length ?? 0;
        return nombre === 0 ? "—" : t("ressources.compteurs.ouvrages", { count: nombre });
      },
      infobulleCellule: (r) => {
        const ids = c.usages.get(r.id);
        if (!ids || ids.length === 0) return undefined;
        const noms = ids.map((id) => {
          const ouvrage = c.ouvrages[id];
          return ouvrage ? ouvrage.designation || ouvrage.code : id;
        });
        return `${t("ressources.infobulles.utiliseePar")} : ${noms.join(", ")}`;
      },
    },
  ];
}

/** The assemblies using each resource, in assembly order. */
export function usagesRessources(
  ouvrages: EtatRessources["ouvrages"],
  ordre: readonly string[],
): Map<string, string[]> {
  const usages = new Map<string, string[]>();
  for (const id of ordre) {
    const vues = new Set<string>();
    for (const ligne of ouvrages[id]?.lignes ?? []) {
      if (ligne.ressourceId === null || vues.has(ligne.ressourceId)) continue;
      vues.add(ligne.ressourceId);
      usages.set(ligne.ressourceId, [...(usages.get(ligne.ressourceId) ?? []), id]);
    }
  }
  return usages;
}
