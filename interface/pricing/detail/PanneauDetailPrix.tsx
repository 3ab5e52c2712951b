// The detail of the selected item's price, below the pricing grid: its code and designation, how
// its selling price is built, and its composition in the project.
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { PRIX_PROJET_VIDE } from "../../enregistrements/prix";
import { useNoyau } from "../../resources/noyauPage";
import { useRessources } from "../../resources/ressources";
import { useMetre } from "../../takeoff/metre";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { formaterNombre } from "../../valeurs/format";
import { langueCourante } from "../../commun/i18n/traduction";
import { compositionEffective, posteDe } from "../composition";
import { coutCompositionProjet } from "./coutsComposition";
import { useParametres } from "../parametres";
import { usePrix } from "../prix";
import { SuggestionsOuvrage } from "../liaison/SuggestionsOuvrage";
import { CalculPrix } from "./CalculPrix";
import { SectionComposition } from "./SectionComposition";
import "./detail.css";

interface ProprietesPanneauDetailPrix {
  readonly affaireId: string;
  readonly posteId: string | null;
  readonly modifiable: boolean;
  /** The project's figures, every item's calculation among them; undefined until they arrive. */
  readonly figures: FiguresProjet | undefined;
}

export function PanneauDetailPrix({
  affaireId,
  posteId,
  modifiable,
  figures,
}: ProprietesPanneauDetailPrix) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = useNoyau();
  const noeuds = useMetre((etat) => etat.metres[affaireId]?.noeuds);
  const prix = usePrix((etat) => etat.projets[affaireId]) ?? PRIX_PROJET_VIDE;
  const etat = useRessources((etat) => etat.etat);
  const arrondiEntreprise = useParametres((etat) => etat.arrondi);
  const majorationEntreprise = useParametres((etat) => etat.majorationMateriaux);
  const chargesSociales = useParametres((etat) => etat.chargesSociales);
  const deviseEntreprise = useParametres((etat) => etat.devise);
  const materiaux = prix.majorationMateriaux ?? majorationEntreprise;
  const majorations = useMemo(() => ({ materiaux, chargesSociales }), [materiaux, chargesSociales]);

  const poste = posteDe(prix, posteId ?? "");
  const lignes = compositionEffective(poste, etat.ouvrages);
  const cout = useMemo(
    () => coutCompositionProjet(noyau, lignes, etat, affaireId, majorations),
    [noyau, lignes, etat, affaireId, majorations],
  );

  const noeud = posteId === null ? undefined : noeuds?.[posteId];
  if (posteId === null || noeud?.type !== "poste") {
    return (
      <div className="detail-prix detail-prix-vide">
        <p className="texte-secondaire">{t("prix.detail.aucun")}</p>
      </div>
    );
  }

  const calcul = figures?.postes[posteId]?.calcul;
  const devise = figures?.devise ?? deviseEntreprise;
  const lu = noyau.lireNombre(materiaux);
  const tauxMateriaux =
    lu.ok && lu.resultat !== null && lu.resultat !== "0"
      ? formaterNombre(lu.resultat, langue, 3)
      : null;
  const codeLot = (id: string) => {
    const lot = noeuds?.[id];
    return lot?.type === "lot" ? lot.code : "";
  };

  return (
    <div className="detail-prix">
      <div className="detail-prix-colonne">
        <header className="detail-prix-entete">
          <p className="texte-secondaire">
            {t("metre.panneau.type.poste")} {noeud.code}
          </p>
          <h3>{noeud.designation || t("metre.selection.sansNom")}</h3>
        </header>
        {calcul && (
          <CalculPrix
            calcul={calcul}
            poste={poste}
            arrondi={prix.gel?.arrondi ?? arrondiEntreprise}
            devise={devise}
            codeLot={codeLot}
            // the split is of today's prices: a frozen cost has none
            parNature={poste.source === "ouvrage" && !prix.gel ? cout.parNature : null}
            suggestions={
              modifiable ? (
                <SuggestionsOuvrage affaireId={affaireId} posteId={posteId} modifiable />
              ) : undefined
            }
          />
        )}
      </div>
      <div className="detail-prix-colonne">
        {poste.source !== "ouvrage" ? (
          <p className="texte-secondaire">{t("prix.detail.pasDeComposition")}</p>
        ) : poste.ouvrageId === null ? (
          <p className="texte-secondaire">{t("prix.detail.sansComposition")}</p>
        ) : (
          <SectionComposition
            key={posteId}
            affaireId={affaireId}
            posteId={posteId}
            poste={poste}
            etat={etat}
            noyau={noyau}
            devise={devise}
            cout={cout}
            tauxMateriaux={tauxMateriaux}
            modifiable={modifiable}
          />
        )}
      </div>
    </div>
  );
}
