// The columns of an item's composition in the project: the resource (a search among the
// catalogue), the quantity per unit, the waste and the line's amount at the project's prices.
import type { TFunction } from "i18next";
import type { ColonneCatalogue } from "../../commun/grille/colonnes";
import type { CodeLangue } from "../../commun/i18n/traduction";
import type { EtatRessources, LigneComposition } from "../../enregistrements/ressources";
import { colonnePerte, optionsRessources } from "../../resources/colonnesComposition";
import { formaterMontant, formaterQuantite } from "../../valeurs/format";
import type { CoutCompositionProjet } from "./coutsComposition";

export interface ContexteCompositionPoste {
  readonly t: TFunction;
  readonly langue: CodeLangue;
  readonly ressources: EtatRessources["ressources"];
  readonly ordreRessources: readonly string[];
  readonly devise: string;
  readonly lignes: readonly LigneComposition[];
  readonly cout: CoutCompositionProjet;
  /** Every commit goes through the item's composition edit. */
  readonly modifier: (ligne: LigneComposition, champs: Partial<LigneComposition>) => void;
}

export function colonnesCompositionPoste(
  c: ContexteCompositionPoste,
): ColonneCatalogue<LigneComposition>[] {
  const { t, langue, devise, cout } = c;
  const options = optionsRessources(c.ressources, c.ordreRessources);
  const rang = new Map(c.lignes.map((ligne, i) => [ligne.id, i]));
  const resultat = (ligne: LigneComposition) => cout.resultat?.lignes[rang.get(ligne.id) ?? -1];
  const quantite = (texte: string) => (texte.trim() === "" ? "0" : formaterQuantite(texte, langue));

  /** ‘quantity × (1 + waste %) × unit price’, with where the price comes from. */
  const explication = (ligne: LigneComposition, id: string) => {
    const prix = cout.prix[id] ?? "";
    const perte = ligne.perte.trim() === "" ? "0" : formaterQuantite(ligne.perte, langue);
    return {
      texte: `${quantite(ligne.quantite)} × (1 + ${perte} %) × ${formaterMontant(prix, devise, langue)}`,
      detail: t(
        cout.origines[id] === "projet" ? "prix.detail.prixProjet" : "prix.detail.prixBibliotheque",
      ),
    };
  };

  return [
    {
      id: "ressource",
      titre: t("ressources.composition.ressource"),
      largeur: "minmax(200px, 1fr)",
      genre: "recherche",
      valeur: (ligne) => ligne.ressourceId ?? "",
      options: () => options,
      messageInvalide: t("ressources.table.choisirDansListe"),
      affichage: (ligne) => {
        const ressource = ligne.ressourceId === null ? undefined : c.ressources[ligne.ressourceId];
        return ressource ? (
          <span className="texte-coupe" data-infobulle-tronque="">
            {ressource.designation || ressource.code}
          </span>
        ) : (
          <span className="grille-indication">{t("ressources.composition.choisir")}</span>
        );
      },
      valider: (ligne, ressourceId) => {
        c.modifier(ligne, { ressourceId });
      },
    },
    {
      id: "quantite",
      titre: t("ressources.composition.quantite"),
      largeur: "90px",
      genre: "nombre",
      valeur: (ligne) => ligne.quantite,
      affichage: (ligne) => <bdi dir="ltr">{formaterQuantite(ligne.quantite, langue)}</bdi>,
      valider: (ligne, texte) => {
        c.modifier(ligne, { quantite: texte });
      },
    },
    colonnePerte(t, langue, "76px", c.modifier),
    {
      id: "montant",
      titre: t("ressources.composition.montant"),
      infobulle: t("ressources.infobulles.montant"),
      largeur: "130px",
      genre: "affichage",
      numerique: true,
      affichage: (ligne) => {
        const r = resultat(ligne);
        if (r?.ok && ligne.ressourceId !== null) {
          const { texte, detail } = explication(ligne, ligne.ressourceId);
          return (
            <bdi dir="ltr" data-infobulle={texte} data-infobulle-detail={detail}>
              {formaterMontant(r.montant, devise, langue)}
            </bdi>
          );
        }
        const message =
          ligne.ressourceId === null
            ? t("ressources.erreurs.ressource_manquante")
            : r && !r.ok
              ? t(`ressources.erreurs.${r.erreur}`)
              : undefined;
        return (
          <span className="detail-alerte" data-infobulle={message} aria-label={message}>
            ⚠
          </span>
        );
      },
    },
  ];
}
