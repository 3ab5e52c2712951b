// The claims series of the view: the whole series recomputed by the core on every change, in the
// background thread where there is one (a large project's series takes longer than a frame),
// else at once. The background answer holds the items' results of the claim shown only. While it
// is on its way, the items whose entry changed are computed alone, so the edited row shows its
// figures in the frame that follows the edit.
import { useEffect, useMemo, useRef, useState } from "react";
import type { DossierSituations, Situation } from "../../enregistrements/situations";
import { apresImage, arrierePlanDisponible, serieEnArrierePlan } from "../../valeurs/arrierePlan";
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
  /** The claim whose items' results it holds; all of them when undefined. */
  readonly rang?: number;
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

/** Whether an item's entries are those the earlier record held, in every claim (only the
 * claims that are no longer the same objects are looked at). */
function comparateurEntrees(avant: DossierSituations, apres: DossierSituations) {
  const changees = apres.situations.flatMap((situation, rang) => {
    const ancienne = avant.situations[rang];
    return ancienne === situation ? [] : [[ancienne?.cumuls, situation.cumuls] as const];
  });
  return (posteId: string) =>
    changees.every(([ancien, nouveau]) => ancien?.[posteId] === nouveau[posteId]);
}

/** The series of project `cle`'s claims, with the items' results of the claim of rank `rang`. */
export function useSerieSituations(
  noyau: NoyauSerie,
  cle: string,
  marche: MarcheSituations | undefined,
  dossier: DossierSituations,
  rang: number,
): SerieAffichee {
  const enArrierePlan = useMemo(() => arrierePlanDisponible(), []);
  const [recue, setRecue] = useState<SerieCalculee | undefined>(undefined);
  const demande = useRef(0);
  const immediate = useMemo((): SerieCalculee | undefined => {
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
      void serieEnArrierePlan(cle, marche, dossier, rang)?.then(
        (reponse) => {
          if (numero === demande.current && reponse.ok) {
            setRecue({ marche, dossier, serie: reponse.resultat, rang });
          }
        },
        (erreur: unknown) => {
          console.error("Calcul des situations impossible en arrière-plan", erreur);
        },
      );
    });
  }, [enArrierePlan, cle, marche, dossier, rang]);

  const calculee = immediate ?? recue;
  const rangTenu = calculee?.rang === undefined || calculee.rang === rang;
  const aJour =
    calculee !== undefined &&
    calculee.marche === marche &&
    calculee.dossier === dossier &&
    rangTenu;
  // the claims are the same: only entries changed, and only the draft's
  const comparable =
    calculee !== undefined &&
    calculee.marche === marche &&
    rangTenu &&
    memesSituations(calculee.dossier, dossier);
  const seul = useMemo(() => marche && parPoste(noyau, marche, dossier), [noyau, marche, dossier]);
  const avant = calculee?.dossier;
  const memesEntrees = useMemo(() => avant && comparateurEntrees(avant, dossier), [avant, dossier]);

  return {
    serie: calculee?.serie,
    aJour,
    resultatPoste: (rang, posteId) => {
      if (!marche || !comparable) return undefined;
      if (memesEntrees?.(posteId)) {
        return calculee.serie.situations?.[rang]?.postes[posteId];
      }
      return seul?.(posteId)?.[rang];
    },
  };
}
