// The claims record's operations: pure, each returning its argument unchanged when it refuses.
// Only the last claim can be a draft and only a draft changes, so a claim already billed never
// moves the amounts of the claims after it.
import type {
  DossierSituations,
  FormuleRevision,
  Situation,
  StatutSituation,
} from "../../enregistrements/situations";

export type ModeCumul = "quantite" | "pourcent";
export type ReglageSituations = keyof DossierSituations["reglages"];

export const STATUTS: readonly StatutSituation[] = ["brouillon", "soumise", "validee", "payee"];

/** The record without one key. */
function sans<T>(objet: Readonly<Record<string, T>>, cle: string): Record<string, T> {
  return Object.fromEntries(Object.entries(objet).filter(([autre]) => autre !== cle));
}

const derniere = (dossier: DossierSituations): Situation | undefined => dossier.situations.at(-1);

/** Whether a new claim can start: none is in draft. */
export function peutCreer(dossier: DossierSituations): boolean {
  return derniere(dossier)?.statut !== "brouillon";
}

export function nouvelleSituation(
  dossier: DossierSituations,
  id: string,
  date: string,
): DossierSituations {
  if (!peutCreer(dossier)) return dossier;
  const precedente = derniere(dossier);
  const situation: Situation = {
    id,
    numero: (precedente?.numero ?? 0) + 1,
    date,
    statut: "brouillon",
    cumuls: {},
    coefficientRevision: precedente?.coefficientRevision ?? "1",
  };
  return { ...dossier, situations: [...dossier.situations, situation] };
}

/** Replaces the claim with `change(claim)` when the claim is the draft. */
function changerBrouillon(
  dossier: DossierSituations,
  id: string,
  change: (situation: Situation) => Situation,
): DossierSituations {
  const situation = derniere(dossier);
  if (situation?.id !== id || situation.statut !== "brouillon") return dossier;
  const changee = change(situation);
  if (changee === situation) return dossier;
  return { ...dossier, situations: [...dossier.situations.slice(0, -1), changee] };
}

export type ChampsSituation = Partial<
  Pick<Situation, "date" | "coefficientRevision" | "indices" | "cumuls">
>;

export function modifierSituation(
  dossier: DossierSituations,
  id: string,
  champs: ChampsSituation,
): DossierSituations {
  return changerBrouillon(dossier, id, (situation) => {
    const changes = Object.entries(champs).filter(
      ([champ, valeur]) => situation[champ as keyof ChampsSituation] !== valeur,
    );
    return changes.length === 0 ? situation : { ...situation, ...Object.fromEntries(changes) };
  });
}

/** An item's cumulative entry; an empty value removes it. */
export function definirCumul(
  dossier: DossierSituations,
  id: string,
  posteId: string,
  mode: ModeCumul,
  valeur: string,
): DossierSituations {
  const texte = valeur.trim();
  return changerBrouillon(dossier, id, (situation) => {
    const actuel = situation.cumuls[posteId];
    if (texte === "") {
      if (!actuel) return situation;
      return { ...situation, cumuls: sans(situation.cumuls, posteId) };
    }
    if (actuel?.mode === mode && actuel.valeur === texte) return situation;
    return { ...situation, cumuls: { ...situation.cumuls, [posteId]: { mode, valeur: texte } } };
  });
}

/** One index value of the month; an empty value removes it. */
export function definirIndice(
  dossier: DossierSituations,
  id: string,
  code: string,
  valeur: string,
): DossierSituations {
  const cle = code.trim().toUpperCase();
  const texte = valeur.trim();
  return changerBrouillon(dossier, id, (situation) => {
    const indices = situation.indices ?? {};
    if ((indices[cle] ?? "") === texte) return situation;
    const autres = sans(indices, cle);
    return { ...situation, indices: texte === "" ? autres : { ...autres, [cle]: texte } };
  });
}

/** The statuses a claim can move to: the next one, and back to draft for the last claim when
 * submitted. */
export function statutsPossibles(dossier: DossierSituations, id: string): StatutSituation[] {
  const rang = dossier.situations.findIndex((situation) => situation.id === id);
  const situation = dossier.situations[rang];
  if (!situation) return [];
  const suivant = STATUTS[STATUTS.indexOf(situation.statut) + 1];
  const retour = situation.statut === "soumise" && rang === dossier.situations.length - 1;
  return [...(suivant ? [suivant] : []), ...(retour ? (["brouillon"] as const) : [])];
}

export function changerStatut(
  dossier: DossierSituations,
  id: string,
  cible: StatutSituation,
): DossierSituations {
  if (!statutsPossibles(dossier, id).includes(cible)) return dossier;
  return {
    ...dossier,
    situations: dossier.situations.map((situation) =>
      situation.id === id ? { ...situation, statut: cible } : situation,
    ),
  };
}

/** Removes the claim when it is the last one and a draft. */
export function supprimerSituation(dossier: DossierSituations, id: string): DossierSituations {
  const situation = derniere(dossier);
  if (situation?.id !== id || situation.statut !== "brouillon") return dossier;
  return { ...dossier, situations: dossier.situations.slice(0, -1) };
}

/** One setting; the advance carries the repayment rate along while the two are equal. */
export function definirReglage(
  dossier: DossierSituations,
  champ: ReglageSituations,
  valeur: string,
): DossierSituations {
  const { reglages } = dossier;
  if (reglages[champ] === valeur) return dossier;
  const lie = champ === "avance" && reglages.avance === reglages.tauxRemboursement;
  return {
    ...dossier,
    reglages: { ...reglages, [champ]: valeur, ...(lie ? { tauxRemboursement: valeur } : {}) },
  };
}

/** Replaces the formula; undefined removes it. */
export function definirFormule(
  dossier: DossierSituations,
  formule: FormuleRevision | undefined,
): DossierSituations {
  if (formule === dossier.formule) return dossier;
  if (formule === undefined) {
    return { reglages: dossier.reglages, situations: dossier.situations };
  }
  return { ...dossier, formule };
}
