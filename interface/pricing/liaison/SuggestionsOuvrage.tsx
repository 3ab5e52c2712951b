// Suggestions for one item without assembly: the library's closest assemblies by designation and
// unit, each linking the item when chosen, and an empty assembly made from the item.
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { useNoyau } from "../../resources/noyauPage";
import { creerOuvrage } from "../../resources/ouvrages";
import { useRessources } from "../../resources/ressources";
import { useMetre } from "../../takeoff/metre";
import { usePrix } from "../prix";
import { lierOuvrages } from "./liaison";
import { suggestionsPoste } from "./propositions";
import "./liaison.css";

export interface ProprietesSuggestionsOuvrage {
  readonly affaireId: string;
  readonly posteId: string;
  /** Nothing is shown while the project is not editable. */
  readonly modifiable: boolean;
  /** Id of a new assembly; a random UUID unless a test gives its own. */
  readonly nouvelId?: () => string;
}

export function SuggestionsOuvrage({
  affaireId,
  posteId,
  modifiable,
  nouvelId = () => crypto.randomUUID(),
}: ProprietesSuggestionsOuvrage) {
  const { t } = useTranslation();
  const noyau = useNoyau();
  const noeud = useMetre((etat) => etat.metres[affaireId]?.noeuds[posteId]);
  const ressources = useRessources((etat) => etat.etat);
  const poste = noeud?.type === "poste" ? noeud : undefined;
  const suggestions = useMemo(
    () => (poste ? suggestionsPoste(noyau, poste, ressources) : []),
    [noyau, poste, ressources],
  );
  if (!modifiable || !poste) return null;

  const lier = (ouvrageId: string) => {
    usePrix.getState().appliquer(affaireId, (prix) => lierOuvrages(prix, [{ posteId, ouvrageId }]));
  };
  const creerVide = () => {
    const id = nouvelId();
    useRessources
      .getState()
      .appliquer((etat) =>
        creerOuvrage(etat, id, { designation: poste.designation, unite: poste.unite }),
      );
    lier(id);
  };

  return (
    <section className="suggestions-ouvrage">
      {suggestions.length > 0 && (
        <>
          <h4>{t("prix.suggestions.proches")}</h4>
          <ul>
            {suggestions.map(({ ouvrage }) => (
              <li key={ouvrage.id}>
                <button
                  type="button"
                  className="bouton"
                  onClick={() => {
                    lier(ouvrage.id);
                  }}
                >
                  {ouvrage.designation || ouvrage.code}
                  <span className="suggestion-detail">
                    {[ouvrage.code, ouvrage.unite].filter((partie) => partie !== "").join(" · ")}
                  </span>
                </button>
              </li>
            ))}
          </ul>
        </>
      )}
      <div>
        <button type="button" className="bouton" onClick={creerVide}>
          {t("prix.suggestions.creerVide")}
        </button>
      </div>
      <p className="texte-secondaire">{t("prix.suggestions.aide")}</p>
    </section>
  );
}
