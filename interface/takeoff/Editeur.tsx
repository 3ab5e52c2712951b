// The take-off's cell editor: the shared field, with the unit picker under an item's unit.
import { useTranslation } from "react-i18next";
import { toucheEditeur } from "../commun/grille/clavier";
import { ChampEditeur } from "../commun/grille/ChampEditeur";
import { ChoixUnites } from "../commun/grille/ChoixUnites";
import { idOption } from "../commun/grille/options";
import { useSurlignage } from "../commun/grille/surlignage";
import type { Poste } from "../enregistrements/metre";
import type { CalculsMetre } from "./calculs";
import { estNumerique } from "./cellules";
import type { EditeurOuvert, StoreGrille } from "./etatGrille";

interface ProprietesEditeur {
  readonly editeur: EditeurOuvert;
  /** The edited item, when the cell is an item's. */
  readonly poste: Poste | undefined;
  readonly calculs: CalculsMetre;
  readonly unitesRecentes: (() => readonly string[]) | undefined;
  readonly grille: StoreGrille;
  readonly focaliser: () => void;
}

const LISTE = "metre-unites";

export function Editeur({
  editeur,
  poste,
  calculs,
  unitesRecentes,
  grille,
  focaliser,
}: ProprietesEditeur) {
  const { t } = useTranslation();
  const avecUnites = poste !== undefined && editeur.colonne === "unite";
  const { texte } = editeur;
  const sections = avecUnites ? calculs.sectionsUnites(texte, unitesRecentes?.() ?? []) : [];
  const unites = sections.flatMap((section) => section.unites);
  const [surligne, surligner] = useSurlignage(texte, unites.length);
  const uniteSurlignee = unites[surligne];

  return (
    <ChampEditeur
      texte={texte}
      invalide={editeur.invalide}
      message={t("metre.erreurs.nombreInvalide")}
      etiquette={t(`metre.infobulles.colonnes.${editeur.colonne}.titre`)}
      gaucheADroite={estNumerique(editeur.colonne) || editeur.colonne === "formule"}
      {...(avecUnites
        ? {
            liste: {
              id: LISTE,
              surligne: uniteSurlignee ? idOption(LISTE, uniteSurlignee.code) : undefined,
            },
          }
        : {})}
      saisir={(valeur) => {
        grille.getState().saisir(valeur);
      }}
      touche={(evenement) => {
        if (avecUnites && (evenement.key === "ArrowDown" || evenement.key === "ArrowUp")) {
          surligner(surligne + (evenement.key === "ArrowDown" ? 1 : -1));
          return true;
        }
        return toucheEditeur(evenement, grille.getState(), focaliser, uniteSurlignee?.code);
      }}
      quitter={() => {
        // Leaving the field commits; an unreadable number stays open and outlined.
        if (grille.getState().editeur) grille.getState().validerEdition();
      }}
    >
      {avecUnites && (
        <ChoixUnites
          id={LISTE}
          texte={texte}
          sections={sections}
          surligne={surligne}
          surligner={surligner}
          choisir={(code) => {
            if (grille.getState().validerEdition(code)) focaliser();
          }}
        />
      )}
    </ChampEditeur>
  );
}
