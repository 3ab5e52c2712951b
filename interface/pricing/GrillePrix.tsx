// The pricing grid: the take-off's lots and items with their pricing, on the shared catalogue
// grid. Every commit is one change of the project's pricing record.
import { useEffect, useMemo, useState, type RefObject } from "react";
import { useTranslation } from "react-i18next";
import { useStore } from "zustand";
import { GrilleCatalogue } from "../commun/grille/GrilleCatalogue";
import type { StoreCatalogue } from "../commun/grille/etatCatalogue";
import { langueCourante } from "../commun/i18n/traduction";
import type { ArbreMetre } from "../enregistrements/metre";
import type { PrixProjet } from "../enregistrements/prix";
import { useParametres } from "./parametres";
import { lecteursGrille } from "../resources/noyauPage";
import { useRessources } from "../resources/ressources";
import type { FiguresProjet } from "../valeurs/chiffrage";
import { colonnesPrix } from "./colonnesPrix";
import { creerCalculImmediat, creerRangeesPrix } from "./lignesPrix";
import { noeudsOrdonnes } from "../commun/ordreMetre";
import { useNoyauPrix } from "./noyauPrix";
import { usePrix } from "./prix";

interface ProprietesGrillePrix {
  readonly affaireId: string;
  readonly modifiable: boolean;
  readonly arbre: ArbreMetre;
  readonly prix: PrixProjet;
  readonly figures: FiguresProjet | undefined;
  readonly grille: StoreCatalogue;
  readonly capteur: RefObject<HTMLInputElement | null>;
  /** The item to select and bring into view (a link to it). */
  readonly posteCible: string | undefined;
}

export function GrillePrix(p: ProprietesGrillePrix) {
  const { affaireId, arbre, prix, figures, grille } = p;
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const noyau = useNoyauPrix();
  const ressources = useRessources((etat) => etat.etat);
  const kEntreprise = useParametres((etat) => etat.k);
  const arrondi = useParametres((etat) => etat.arrondi);
  const devise = figures?.devise ?? "";
  const fige = figures?.fige ?? prix.gel !== undefined;

  const colonnes = useMemo(
    () =>
      colonnesPrix({
        t,
        langue,
        devise,
        noyau,
        kEntreprise,
        ressources,
        appliquer: (change) => {
          usePrix.getState().appliquer(affaireId, change);
        },
      }),
    [t, langue, devise, noyau, kEntreprise, ressources, affaireId],
  );

  const calculImmediat = useMemo(
    () =>
      creerCalculImmediat(
        (texte) => {
          const lu = noyau.lireNombre(texte);
          return lu.ok ? lu.resultat : undefined;
        },
        (debourse, pourcents) => {
          const calcul = noyau.prixUnitaire(debourse, pourcents, arrondi);
          return calcul.ok ? calcul.resultat : undefined;
        },
        fige,
      ),
    [noyau, arrondi, fige],
  );

  const ordre = useMemo(() => noeudsOrdonnes(arbre), [arbre]);
  const heritage = useMemo(
    () => ({ prix, arbre }),
    // the profit cells inherit only from the lots' and the project's profits
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [prix.beneficeLots, prix.k, arbre],
  );
  const [construire] = useState(creerRangeesPrix);
  const lignes = useMemo(
    () =>
      construire({ ordre, prix, ouvrages: ressources.ouvrages, figures, heritage, calculImmediat }),
    [construire, ordre, prix, ressources.ouvrages, figures, heritage, calculImmediat],
  );

  const selection = useStore(grille, (etat) => etat.selection);
  useEffect(() => {
    const cible = p.posteCible;
    if (cible === undefined || !arbre.noeuds[cible]) return;
    grille.getState().selectionner({ ligne: cible, colonne: "designation" });
    // select once per link
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [p.posteCible, grille]);

  return (
    <div className="prix-grille" data-selection={selection?.ligne}>
      <GrilleCatalogue
        id="grille-prix"
        etiquette={t("prix.onglets.lignes")}
        grille={grille}
        lignes={lignes}
        colonnes={colonnes}
        lecteurs={lecteursGrille(noyau)}
        lectureSeule={!p.modifiable}
        capteur={p.capteur}
        historique={{
          annuler: () => {
            usePrix.getState().annuler(affaireId);
          },
          retablir: () => {
            usePrix.getState().retablir(affaireId);
          },
        }}
        classeRangee={(r) =>
          r.genre === "lot" ? (r.profondeur === 0 ? "prix-lot" : "prix-sous-lot") : undefined
        }
      />
    </div>
  );
}
