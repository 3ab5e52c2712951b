// The pricing grid's columns: what each cell of a lot or item row shows, and the record change
// each commit makes.
import type { TFunction } from "i18next";
import type { ColonneCatalogue, OptionCellule } from "../commun/grille/colonnes";
import type { PourcentsK, PrixPoste, PrixProjet } from "../enregistrements/prix";
import type { EtatRessources } from "../enregistrements/ressources";
import { IconeLot, IconePoste } from "../takeoff/icones";
import { Marque } from "./Marque";
import {
  arrondirTexte,
  formaterMontant,
  formaterNombre,
  formaterQuantite,
} from "../valeurs/format";
import type { LangueAffichage } from "../valeurs/format";
import { definirBeneficeLot, lierPoste, modifierPoste } from "./changements";
import { beneficeHerite } from "./heritage";
import { etatLien, nouvelleVersionDisponible } from "./composition";
import type { RangeePoste, RangeePrix } from "./lignesPrix";
import type { FonctionsNoyau } from "../valeurs/fonctions";

export interface ContexteColonnes {
  readonly t: TFunction;
  readonly langue: LangueAffichage;
  readonly devise: string;
  readonly noyau: Pick<FonctionsNoyau, "pourcentsPoste" | "normaliserUnite">;
  readonly kEntreprise: PourcentsK;
  readonly ressources: EtatRessources;
  readonly appliquer: (change: (prix: PrixProjet) => PrixProjet) => void;
}

const SOURCES: readonly PrixPoste["source"][] = ["ouvrage", "direct", "sous_traitance"];

const estPoste = (rangee: RangeePrix): rangee is RangeePoste => rangee.genre === "poste";

/** K with exactly 4 decimals in the language's layout. */
function quatreDecimales(k: string, langue: LangueAffichage): string {
  const arrondi = arrondirTexte(k, 4) ?? k;
  return new Intl.NumberFormat(langue, {
    minimumFractionDigits: 4,
    maximumFractionDigits: 4,
  }).format(arrondi as Intl.StringNumericLiteral);
}

function optionsOuvrages(etat: EtatRessources): readonly OptionCellule[] {
  return etat.ordreOuvrages.flatMap((id) => {
    const ouvrage = etat.ouvrages[id];
    if (!ouvrage) return [];
    return [
      {
        valeur: id,
        libelle: ouvrage.designation || ouvrage.code,
        detail: `${ouvrage.code} · ${ouvrage.unite}`,
      },
    ];
  });
}

export function colonnesPrix(c: ContexteColonnes): readonly ColonneCatalogue<RangeePrix>[] {
  const { t, langue, devise, noyau } = c;
  const montant = (texte: string) => formaterMontant(texte, devise, langue);
  const pourcent = (texte: string) => `${formaterNombre(texte, langue, 3)} %`;
  const unite = (texte: string) => {
    const lue = noyau.normaliserUnite(texte);
    return lue.ok ? lue.resultat.code : texte.trim();
  };
  const ouvrages = optionsOuvrages(c.ressources);
  const sources: readonly OptionCellule[] = SOURCES.map((source) => ({
    valeur: source,
    libelle: t(`prix.sources.${source}`),
  }));
  // one crossing of the core per row drawn, shared by the cell and its tooltip
  const herites = new WeakMap<RangeePrix, ReturnType<typeof beneficeHerite>>();
  const herite = (rangee: RangeePrix) => {
    if (!herites.has(rangee)) {
      const { prix, arbre } = rangee.heritage;
      herites.set(rangee, beneficeHerite(noyau, c.kEntreprise, prix, arbre, rangee.id));
    }
    return herites.get(rangee) ?? null;
  };
  const texteOrigine = (rangee: RangeePrix) => {
    const detail = herite(rangee);
    if (!detail) return "";
    if (detail.origineBenefice !== "lot") return t(`prix.origine.${detail.origineBenefice}`);
    const lot = detail.lotSource ? rangee.heritage.arbre.noeuds[detail.lotSource] : undefined;
    return t("prix.origine.lot", { lot: lot?.type === "lot" ? lot.code : "" });
  };
  const beneficePropre = (rangee: RangeePrix) =>
    rangee.genre === "lot" ? rangee.benefice : rangee.prix.benefice;
  const uniteDifferente = (rangee: RangeePoste) => {
    if (!rangee.ouvrage || rangee.noeud.unite.trim() === "" || rangee.ouvrage.unite.trim() === "")
      return false;
    return unite(rangee.noeud.unite) !== unite(rangee.ouvrage.unite);
  };

  /** The assembly cell's tooltip, the first that applies, and whether it calls for a mark. */
  const bulleOuvrage = (r: RangeePoste) => {
    if (r.prix.source !== "ouvrage") {
      const origine = r.prix.origine;
      return origine && { titre: origine.fichier, alerte: false };
    }
    const etat = etatLien(r.prix, c.ressources.ouvrages);
    if (etat === "sans_ouvrage") return undefined;
    if (etat === "ouvrage_supprime") {
      return {
        titre: t("prix.lien.supprime"),
        detail: t("prix.infobulles.supprime"),
        alerte: true,
      };
    }
    if (nouvelleVersionDisponible(r.prix, c.ressources.ouvrages)) {
      return {
        titre: t("prix.lien.nouvelleVersion"),
        detail: t("prix.infobulles.voirDetail"),
        alerte: true,
      };
    }
    if (r.ouvrage && uniteDifferente(r)) {
      const unites = { ouvrage: r.ouvrage.unite, poste: r.noeud.unite };
      return { titre: t("prix.infobulles.uniteDifferente", unites), alerte: true };
    }
    return etat === "modifie"
      ? { titre: t("prix.lien.modifie"), detail: t("prix.infobulles.modifie"), alerte: false }
      : { titre: t("prix.lien.lie"), alerte: false };
  };

  return [
    {
      id: "code",
      titre: t("metre.colonnes.code"),
      largeur: "92px",
      genre: "affichage",
      valeur: (r) => r.noeud.code,
      affichage: (r) => (
        <bdi style={{ paddingInlineStart: `${r.profondeur * 8}px` }}>{r.noeud.code}</bdi>
      ),
    },
    {
      id: "designation",
      titre: t("metre.colonnes.designation"),
      largeur: "minmax(220px, 1fr)",
      genre: "affichage",
      valeur: (r) => r.noeud.designation,
      affichage: (r) => (
        <span className="designation-prix" style={{ paddingInlineStart: `${r.profondeur * 16}px` }}>
          <span className="type-noeud">{r.genre === "lot" ? <IconeLot /> : <IconePoste />}</span>
          <bdi className="texte-coupe" data-infobulle-tronque="">
            {r.noeud.designation || t("metre.selection.sansNom")}
          </bdi>
          {estPoste(r) && r.points && r.points.length > 0 && (
            <Marque
              classe="marque-verification"
              etiquette={t("diagnostics.titre")}
              detail={r.points
                .map((point) =>
                  t(`diagnostics.codes.${point.code}`, { valeur: point.valeur ?? "" }),
                )
                .join(" · ")}
            />
          )}
        </span>
      ),
    },
    {
      id: "unite",
      titre: t("metre.colonnes.unite"),
      largeur: "50px",
      genre: "affichage",
      valeur: (r) => (estPoste(r) ? r.noeud.unite : ""),
    },
    {
      id: "quantite",
      titre: t("metre.colonnes.quantite"),
      largeur: "90px",
      genre: "affichage",
      numerique: true,
      valeur: (r) => (estPoste(r) ? (r.quantite ?? "") : ""),
      affichage: (r) =>
        estPoste(r) && r.quantite !== null ? formaterQuantite(r.quantite, langue) : "",
      infobulleCellule: (r) => (estPoste(r) ? t("prix.infobulles.quantite") : undefined),
    },
    {
      id: "source",
      titre: t("prix.colonnes.source"),
      largeur: "130px",
      genre: "choix",
      options: () => sources,
      valeur: (r) => (estPoste(r) ? r.prix.source : ""),
      affichage: (r) => (estPoste(r) ? t(`prix.sources.${r.prix.source}`) : ""),
      modifiable: estPoste,
      valider: (r, valeur) => {
        c.appliquer((prix) => modifierPoste(prix, r.id, { source: valeur as PrixPoste["source"] }));
      },
    },
    {
      id: "ouvrage",
      titre: t("prix.colonnes.ouvrage"),
      largeur: "minmax(160px, 0.8fr)",
      genre: "recherche",
      options: () => ouvrages,
      valeur: (r) => (estPoste(r) ? (r.prix.ouvrageId ?? "") : ""),
      modifiable: (r) => estPoste(r) && r.prix.source === "ouvrage",
      valider: (r, valeur) => {
        c.appliquer((prix) => lierPoste(prix, r.id, valeur));
      },
      affichage: (r) => {
        if (!estPoste(r)) return null;
        if (r.prix.source !== "ouvrage") {
          return r.prix.origine ? <bdi>{r.prix.origine.fichier}</bdi> : "—";
        }
        const etat = etatLien(r.prix, c.ressources.ouvrages);
        if (etat === "sans_ouvrage") {
          return <span className="grille-indication">{t("prix.indications.ouvrage")}</span>;
        }
        const bulle = bulleOuvrage(r);
        return (
          <span className="ouvrage-prix">
            {bulle?.alerte && (
              <Marque etiquette={bulle.titre} detail={bulle.detail} classe="marque-verification" />
            )}
            <bdi className="texte-coupe">
              {r.ouvrage ? r.ouvrage.designation || r.ouvrage.code : t("prix.lien.supprime")}
            </bdi>
            {etat === "modifie" && (
              <span className="badge-modifie">{t("prix.lien.modifieCourt")}</span>
            )}
          </span>
        );
      },
      infobulleCellule: (r) => (estPoste(r) ? bulleOuvrage(r)?.titre : undefined),
    },
    {
      id: "debourse",
      titre: t("prix.colonnes.debourse"),
      largeur: "130px",
      genre: "nombre",
      valeur: (r) => (estPoste(r) ? r.prix.debourse : ""),
      modifiable: (r) => estPoste(r) && r.prix.source !== "ouvrage",
      valider: (r, valeur) => {
        c.appliquer((prix) => modifierPoste(prix, r.id, { debourse: valeur }));
      },
      messageInvalide: t("parametres.erreurs.nombre"),
      affichage: (r) => {
        if (!estPoste(r)) return null;
        if (r.prix.source !== "ouvrage") {
          if (r.prix.debourse === "") {
            return (
              <span className="grille-indication">
                {t(
                  r.prix.source === "sous_traitance"
                    ? "prix.indications.sousTraitance"
                    : "prix.indications.debourse",
                )}
              </span>
            );
          }
          return montant(r.calcul?.debourse ?? r.prix.debourse);
        }
        const debourse = r.calcul?.debourse;
        if (debourse === null || debourse === undefined) return null;
        return (
          <strong className="debourse-calcule">
            {(r.calcul?.lignesEnErreur ?? 0) > 0 && (
              <Marque
                etiquette={t("prix.infobulles.incomplet", { count: r.calcul?.lignesEnErreur })}
                classe="marque-verification"
              />
            )}
            {montant(debourse)}
          </strong>
        );
      },
      infobulleCellule: (r) =>
        estPoste(r) && (r.calcul?.lignesEnErreur ?? 0) > 0
          ? t("prix.infobulles.incomplet", { count: r.calcul?.lignesEnErreur })
          : undefined,
    },
    {
      id: "benefice",
      titre: t("prix.colonnes.benefice"),
      largeur: "100px",
      genre: "nombre",
      valeur: beneficePropre,
      valider: (r, valeur) => {
        c.appliquer((prix) =>
          r.genre === "lot"
            ? definirBeneficeLot(prix, r.id, valeur)
            : modifierPoste(prix, r.id, { benefice: valeur }),
        );
      },
      messageInvalide: t("parametres.erreurs.nombre"),
      affichage: (r) => {
        const propre = beneficePropre(r);
        if (propre !== "") {
          return (
            <span className={propre.startsWith("-") ? "benefice-negatif" : undefined}>
              {pourcent(propre)}
            </span>
          );
        }
        const heritee = herite(r)?.pourcents.benefice ?? "";
        return (
          <span
            className={`grille-indication ${heritee.startsWith("-") ? "benefice-negatif" : ""}`}
          >
            {heritee === "" ? "" : pourcent(heritee)}
          </span>
        );
      },
      infobulleCellule: (r) => {
        if (beneficePropre(r) !== "") {
          return t(
            r.genre === "lot" ? "prix.infobulles.beneficeLot" : "prix.infobulles.beneficePoste",
          );
        }
        return t("prix.infobulles.herite", { origine: texteOrigine(r) });
      },
    },
    {
      id: "k",
      titre: "K",
      infobulle: t("prix.colonnes.k"),
      largeur: "80px",
      genre: "affichage",
      numerique: true,
      valeur: (r) => (estPoste(r) ? (r.calcul?.prix?.k ?? "") : ""),
      affichage: (r) => {
        if (!estPoste(r) || !r.calcul) return null;
        if (r.calcul.kImpossible) {
          return <Marque etiquette={t("parametres.k.impossible")} classe="marque-impossible" />;
        }
        return r.calcul.prix ? <bdi>{quatreDecimales(r.calcul.prix.k, langue)}</bdi> : null;
      },
      infobulleCellule: (r) => {
        const prix = estPoste(r) ? r.calcul?.prix : undefined;
        if (!prix) return undefined;
        return t("prix.infobulles.kFraction", {
          n: formaterNombre(prix.numerateur, langue, 3),
          d: formaterNombre(prix.denominateur, langue, 3),
        });
      },
    },
    {
      id: "pu",
      titre: t("prix.colonnes.pu"),
      largeur: "130px",
      genre: "affichage",
      numerique: true,
      valeur: (r) => (estPoste(r) ? (r.calcul?.prix?.pu ?? "") : ""),
      affichage: (r) => {
        if (!estPoste(r) || !r.calcul) return null;
        const { prix } = r.calcul;
        if (prix) {
          return r.calcul.beneficeNegatif ? (
            <span className="pu-negatif">
              <Marque etiquette={t("parametres.k.beneficeNegatif")} classe="marque-impossible" />
              {montant(prix.pu)}
            </span>
          ) : (
            <span className="pu-prix">{montant(prix.pu)}</span>
          );
        }
        if (r.calcul.kImpossible) return null;
        return <span className="a-chiffrer">{t("prix.aChiffrer")}</span>;
      },
      infobulleCellule: (r) => {
        if (!estPoste(r) || !r.calcul) return undefined;
        if (r.calcul.prix)
          return r.calcul.beneficeNegatif ? t("parametres.k.beneficeNegatif") : undefined;
        return r.calcul.kImpossible ? t("parametres.k.impossible") : t("prix.infobulles.aChiffrer");
      },
    },
  ];
}
