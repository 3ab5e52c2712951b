// How close a draft's tender deadline is, for the lists and the overview.

export interface EtatEcheance {
  readonly niveau: "depassee" | "proche";
  /** Days from today to the deadline; negative once it has passed. */
  readonly jours: number;
}

const JOUR_MS = 86_400_000;
const JOURS_PROCHES = 7;

/** Only a `brouillon` project with a deadline within a week, or past, has a state. */
export function etatEcheance(
  affaire: { readonly statut: string; readonly dateLimiteRemise: string | null },
  maintenant: Date,
): EtatEcheance | undefined {
  if (affaire.statut !== "brouillon" || affaire.dateLimiteRemise === null) return undefined;
  const echeance = Date.parse(`${affaire.dateLimiteRemise}T00:00:00Z`);
  if (Number.isNaN(echeance)) return undefined;
  const aujourdhui = Date.UTC(
    maintenant.getUTCFullYear(),
    maintenant.getUTCMonth(),
    maintenant.getUTCDate(),
  );
  const jours = Math.round((echeance - aujourdhui) / JOUR_MS);
  if (jours < 0) return { niveau: "depassee", jours };
  return jours <= JOURS_PROCHES ? { niveau: "proche", jours } : undefined;
}
