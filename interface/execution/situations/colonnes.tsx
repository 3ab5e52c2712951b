// The claim grid's columns: the contract, the previous and cumulative quantities, the period and
// its amount. In a draft the cumulative is typed (a quantity, or a percentage of the contract
// quantity) and the mode cell switches its meaning; elsewhere every cell only shows.
import type { TFunction } from "i18next";
import type { ColonneCatalogue, OptionCellule } from "../../commun/grille/colonnes";
import { IconeAlerte } from "../../commun/icones";
import { formaterMontant, formaterQuantite, type LangueAffichage } from "../../valeurs/format";
import type { ModeCumul } from "./operations";
import { estPoste, type RangeePoste, type RangeeSituation } from "./rangees";

export interface ContexteColonnes {
  readonly t: TFunction;
  readonly langue: LangueAffichage;
  readonly devise: string;
  /** Stores an item's entry; absent when the claim is not a draft. */
  readonly definirCumul?: (posteId: string, mode: ModeCumul, valeur: string) => void;
}

/** The item's alerts joined, empty without any. */
export function texteAlertes(t: TFunction, rangee: RangeePoste): string {
  return (rangee.resultat?.alertes ?? [])
    .map((alerte) => t(`situations.alertes.${alerte}`))
    .join(" · ");
}

export function colonnesSituation(
  c: ContexteColonnes,
): readonly ColonneCatalogue<RangeeSituation>[] {
  const { t, langue, devise, definirCumul } = c;
  const quantite = (texte: string | null | undefined) =>
    texte === null || texte === undefined ? "" : formaterQuantite(texte, langue);
  const enAttente = (r: RangeePoste, texte: (r: RangeePoste) => string) =>
    r.resultat ? texte(r) : "—";
  const libelleMode = (r: RangeePoste, mode: ModeCumul) =>
    mode === "pourcent" ? "%" : r.unite.trim() || t("situations.qte");
  const modifiable = (r: RangeeSituation) => definirCumul !== undefined && estPoste(r);
  return [
    {
      id: "code",
      titre: t("situations.colonnes.code"),
      largeur: "56px",
      genre: "affichage",
      valeur: (r) => r.code,
      affichage: (r) => <bdi style={{ paddingInlineStart: `${r.profondeur * 8}px` }}>{r.code}</bdi>,
    },
    {
      id: "designation",
      titre: t("situations.colonnes.designation"),
      largeur: "minmax(120px, 1fr)",
      genre: "affichage",
      valeur: (r) => r.designation,
      affichage: (r) => {
        const alertes = estPoste(r) ? texteAlertes(t, r) : "";
        return (
          <span
            className="designation-situation"
            style={{ paddingInlineStart: `${r.profondeur * 16}px` }}
          >
            <bdi className="texte-coupe" data-infobulle-tronque="">
              {r.designation}
            </bdi>
            {alertes !== "" && (
              <span
                className="marque-situation"
                role="img"
                aria-label={alertes}
                data-infobulle={alertes}
              >
                <IconeAlerte taille={14} />
              </span>
            )}
          </span>
        );
      },
    },
    {
      id: "unite",
      titre: t("situations.colonnes.unite"),
      largeur: "40px",
      genre: "affichage",
      valeur: (r) => (estPoste(r) ? r.unite : ""),
    },
    {
      id: "marche",
      titre: t("situations.colonnes.marche"),
      largeur: "80px",
      genre: "affichage",
      numerique: true,
      valeur: (r) => (estPoste(r) ? (r.quantiteMarche ?? "") : ""),
      affichage: (r) => (estPoste(r) ? quantite(r.quantiteMarche) : ""),
    },
    {
      id: "pu",
      titre: t("situations.colonnes.pu"),
      largeur: "120px",
      genre: "affichage",
      numerique: true,
      valeur: (r) => (estPoste(r) ? (r.pu ?? "") : ""),
      affichage: (r) => (estPoste(r) && r.pu !== null ? formaterMontant(r.pu, devise, langue) : ""),
    },
    {
      id: "precedent",
      titre: t("situations.colonnes.precedent"),
      largeur: "80px",
      genre: "affichage",
      numerique: true,
      affichage: (r) => (estPoste(r) ? enAttente(r, (p) => quantite(p.resultat?.precedent)) : ""),
    },
    {
      id: "cumul",
      titre: t("situations.colonnes.cumul"),
      largeur: "88px",
      genre: "nombre",
      valeur: (r) => (estPoste(r) ? (r.entree?.valeur ?? "") : ""),
      affichage: (r) => {
        if (!estPoste(r)) return "";
        if (r.entree && definirCumul) {
          return r.entree.mode === "pourcent"
            ? `${quantite(r.entree.valeur)} %`
            : quantite(r.entree.valeur);
        }
        const cumul = enAttente(r, (p) => quantite(p.resultat?.cumul));
        return definirCumul ? <span className="grille-indication">{cumul}</span> : cumul;
      },
      modifiable,
      valider: (r, valeur) => {
        if (estPoste(r)) definirCumul?.(r.id, r.entree?.mode ?? "quantite", valeur);
      },
    },
    {
      id: "mode",
      titre: "",
      infobulle: t("situations.basculerMode"),
      largeur: "48px",
      genre: "choix",
      options: (r): readonly OptionCellule[] =>
        estPoste(r)
          ? (["quantite", "pourcent"] as const).map((mode) => ({
              valeur: mode,
              libelle: libelleMode(r, mode),
            }))
          : [],
      valeur: (r) => (estPoste(r) ? (r.entree?.mode ?? "quantite") : ""),
      affichage: (r) =>
        estPoste(r) && definirCumul ? libelleMode(r, r.entree?.mode ?? "quantite") : "",
      infobulleCellule: (r) => (modifiable(r) ? t("situations.basculerMode") : undefined),
      modifiable: (r) => modifiable(r) && estPoste(r) && r.entree !== undefined,
      valider: (r, valeur) => {
        if (estPoste(r) && r.entree) definirCumul?.(r.id, valeur as ModeCumul, r.entree.valeur);
      },
    },
    {
      id: "periode",
      titre: t("situations.colonnes.periode"),
      largeur: "80px",
      genre: "affichage",
      numerique: true,
      affichage: (r) => {
        if (!estPoste(r)) return "";
        const periode = r.resultat?.periode;
        if (periode === undefined) return "—";
        return Number(periode) === 0 ? quantite(periode) : <strong>{quantite(periode)}</strong>;
      },
    },
    {
      id: "montantPeriode",
      titre: t("situations.colonnes.montantPeriode"),
      largeur: "112px",
      genre: "affichage",
      numerique: true,
      affichage: (r) => {
        if (!estPoste(r)) return "";
        const montant = r.resultat?.montantPeriode;
        if (montant === undefined) return "—";
        return Number(montant) === 0 ? "" : formaterMontant(montant, devise, langue);
      },
    },
  ];
}
