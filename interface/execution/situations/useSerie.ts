// The claims series of the view: the whole series recomputed by the core on every change, in the
// background thread where there is one (a large project's series takes longer than a frame),
// else at once. While the background answer is on its way, the items whose entry changed are
// computed alone, so the edited row shows its figures in the frame that follows the edit.
import { useEffect, useMemo, useRef, useState } from "react";
import type { DossierSituations, Situation } from "../../enregistrements/situations";
import { apresImage, arrierePlanDisponible, noyauEnArrierePlan } from "../../valeurs/arrierePlan";
import type {
  MarcheSituations,
  ResultatPosteSituation,
  SerieSituations,
} from "../../valeurs/execution";
import type { FonctionsNoyau } from "../../valeurs/fonctions";

export type NoyauSerie = Pick<FonctionsNoyau, "serieSituations">;

/** A series and the inputs it was computed from. */
interface SerieCalculee {
  readonly marche: MarcheSituations;
  readonly dossier: DossierSituations;
  readonly serie: SerieSituations;
}

function calculer(
  noyau: NoyauSerie,
  marche: MarcheSituations,
  dossier: DossierSituations,
): SerieSituations | undefined {
  const reponse = noyau.serieSituations(marche, dossier);
  return reponse.ok ? reponse.resultat : undefined;
}

/** One item's results in every claim: an item's figures depend only on its own entries. */
export function resultatsPoste(
  noyau: NoyauSerie,
  marche: MarcheSituations,
  dossier: DossierSituations,
  posteId: string,
): readonly (ResultatPosteSituation | undefined)[] | undefined {
  const poste = marche.postes.find(({ id }) => id === posteId);
  if (!poste) return undefined;
  const situations = dossier.situations.map((situation): Situation => {
    const entree = situation.cumuls[posteId];
    return { ...situation, cumuls: entree ? { [posteId]: entree } : {} };
  });
  const serie = calculer(noyau, { ...marche, postes: [poste] }, { ...dossier, situations });
  return serie?.situations?.map((resultat) => resultat.postes[posteId]);
}

/** Each item's results computed alone, once per item. */
function parPoste(noyau: NoyauSerie, marche: MarcheSituations, dossier: DossierSituations) {
  const table = new Map<string, ReturnType<typeof resultatsPoste>>();
  return (posteId: string) => {
    if (!table.has(posteId)) table.set(posteId, resultatsPoste(noyau, marche, dossier, posteId));
    return table.get(posteId);
  };
}

export interface SerieAffichee {
  /** The latest series computed; for earlier inputs while `aJour` is false. */
  readonly serie: SerieSituations | undefined;
  readonly aJour: boolean;
  /** An item's results in the claim of this rank, for the current inputs. */
  readonly resultatPoste: (rang: number, posteId: string) => ResultatPosteSituation | undefined;
}

/** Whether two records hold the same claims, in the same order. */
function memesSituations(avant: DossierSituations, apres: DossierSituations) {
  return (
    avant.situations.length === apres.situations.length &&
    avant.situations.every((situation, rang) => situation.id === apres.situations[rang]?.id)
  );
}

/** Whether the item's entries are those the earlier record held, claim by claim. */
function memesEntrees(avant: DossierSituations, apres: DossierSituations, posteId: string) {
  return avant.situations.every(
    (situation, rang) => situation.cumuls[posteId] === apres.situations[rang]?.cumuls[posteId],
  );
}

export function useSerieSituations(
  noyau: NoyauSerie,
  marche: MarcheSituations | undefined,
  dossier: DossierSituations,
): SerieAffichee {
  const enArrierePlan = useMemo(() => arrierePlanDisponible(), []);
  const [recue, setRecue] = useState<SerieCalculee | undefined>(undefined);
  const demande = useRef(0);
  const immediate = useMemo(() => {
    if (enArrierePlan || !marche) return undefined;
    const serie = calculer(noyau, marche, dossier);
    return serie && { marche, dossier, serie };
  }, [enArrierePlan, noyau, marche, dossier]);

  useEffect(() => {
    if (!enArrierePlan || !marche) return;
    const numero = ++demande.current;
    // the record crosses as text: written after the frame that shows the edit
    apresImage(() => {
      if (numero !== demande.current) return;
      void noyauEnArrierePlan.serieSituations(marche, dossier)?.then(
        (reponse) => {
          if (numero === demande.current && reponse.ok) {
            setRecue({ marche, dossier, serie: reponse.resultat });
          }
        },
        (erreur: unknown) => {
          console.error("Calcul des situations impossible en arrière-plan", erreur);
        },
      );
    });
  }, [enArrierePlan, marche, dossier]);

  const calculee = immediate ?? recue;
  const aJour = calculee?.marche === marche && calculee?.dossier === dossier;
  // the claims are the same: only entries changed, and only the draft's
  const comparable =
    calculee !== undefined &&
    calculee.marche === marche &&
    memesSituations(calculee.dossier, dossier);
  const seul = useMemo(() => marche && parPoste(noyau, marche, dossier), [noyau, marche, dossier]);

  return {
    serie: calculee?.serie,
    aJour,
    resultatPoste: (rang, posteId) => {
      if (!marche || !comparable) return undefined;
      if (memesEntrees(calculee.dossier, dossier, posteId)) {
        return calculee.serie.situations?.[rang]?.postes[posteId];
      }
      return seul?.(posteId)?.[rang];
    },
  };
}
