// What is selected, in one line of the toolbar, with the way to clear it.
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import type { ArbreMetre } from "../enregistrements/metre";
import type { StoreGrille } from "./etatGrille";
import { IconeDeduction, IconeFermer, IconeLigne, IconeLot, IconePoste } from "./icones";
import { comptes } from "./lignes";

interface ProprietesPuce {
  readonly grille: StoreGrille;
  readonly arbre: ArbreMetre;
  readonly focaliser: () => void;
}

export function PuceSelection({ grille, arbre, focaliser }: ProprietesPuce) {
  const { t } = useTranslation();
  const selection = useStore(grille, (etat) => etat.selection);
  const noeud = arbre.noeuds[selection?.ligne ?? ""];
  if (!noeud) {
    return <p className="puce-selection puce-vide">{t("metre.selection.aucune")}</p>;
  }
  const nom = noeud.designation === "" ? t("metre.selection.sansNom") : noeud.designation;
  const compte = comptes(arbre).get(noeud.id) ?? 0;
  const contenu =
    noeud.type === "lot"
      ? t("metre.compteurs.postes", { count: compte })
      : noeud.type === "poste" && compte > 0
        ? t("metre.compteurs.lignes", { count: compte })
        : undefined;
  const Icone =
    noeud.type === "lot"
      ? IconeLot
      : noeud.type === "poste"
        ? IconePoste
        : noeud.deduction
          ? IconeDeduction
          : IconeLigne;
  return (
    <div className="puce-selection" data-testid="puce-selection">
      <Icone />
      <span className="puce-type">
        {t(`metre.panneau.type.${noeud.type}`)}
        {noeud.type !== "ligne" && noeud.code !== "" && <bdi> {noeud.code}</bdi>}
      </span>
      <bdi className="puce-nom texte-coupe" data-infobulle-tronque="">
        {nom}
      </bdi>
      {contenu && <span className="puce-contenu">{` · ${contenu}`}</span>}
      <button
        type="button"
        className="puce-deselectionner"
        aria-label={t("metre.selection.deselectionner")}
        data-infobulle={t("metre.selection.deselectionner")}
        data-infobulle-raccourci={t("metre.selection.echap")}
        onClick={() => {
          grille.getState().selectionner(undefined);
          focaliser();
        }}
      >
        <IconeFermer />
      </button>
    </div>
  );
}
