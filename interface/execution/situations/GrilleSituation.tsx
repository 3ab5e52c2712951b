// The claim's items on the shared catalogue grid: lots as sections, each item's contract, previous,
// cumulative and period figures; in a draft, the cumulative typed at the keyboard.
import { useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { GrilleCatalogue } from "../../commun/grille/GrilleCatalogue";
import { creerEtatCatalogue } from "../../commun/grille/etatCatalogue";
import { lecteursGrille } from "../../commun/grille/lecteurs";
import { langueCourante } from "../../commun/i18n/traduction";
import type { NoeudOrdonne } from "../../commun/ordreMetre";
import type { Situation } from "../../enregistrements/situations";
import type { MarcheSituations, ResultatPosteSituation } from "../../valeurs/execution";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { colonnesSituation } from "./colonnes";
import type { ModeCumul } from "./operations";
import { creerRangeesSituation } from "./rangees";

interface ProprietesGrille {
  readonly noyau: FonctionsNoyau;
  readonly ordre: readonly NoeudOrdonne[];
  readonly marche: MarcheSituations | undefined;
  readonly situation: Situation;
  readonly resultat: (posteId: string) => ResultatPosteSituation | undefined;
  readonly devise: string;
  /** Stores an item's entry; absent when the claim cannot change. */
  readonly definirCumul: ((posteId: string, mode: ModeCumul, valeur: string) => void) | undefined;
}

export function GrilleSituation(p: ProprietesGrille) {
  const { t, i18n } = useTranslation();
  const langue = langueCourante(i18n);
  const [grille] = useState(creerEtatCatalogue);
  const capteur = useRef<HTMLInputElement>(null);
  const { definirCumul, devise } = p;
  const colonnes = useMemo(
    () => colonnesSituation({ t, langue, devise, ...(definirCumul ? { definirCumul } : {}) }),
    [t, langue, devise, definirCumul],
  );
  const [construire] = useState(creerRangeesSituation);
  const lignes = construire({
    ordre: p.ordre,
    marche: p.marche,
    situation: p.situation,
    resultat: p.resultat,
  });
  return (
    <div className="grille-situation">
      <GrilleCatalogue
        id="grille-situation"
        etiquette={t("situations.onglet", { numero: p.situation.numero })}
        grille={grille}
        lignes={lignes}
        colonnes={colonnes}
        lecteurs={lecteursGrille(p.noyau)}
        lectureSeule={definirCumul === undefined}
        capteur={capteur}
        classeRangee={(r) =>
          r.genre === "lot"
            ? r.profondeur === 0
              ? "situation-lot"
              : "situation-sous-lot"
            : undefined
        }
      />
    </div>
  );
}
