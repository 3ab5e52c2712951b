// Backups of local data set aside by the synchronisation: `korvane.sauvegarde.` followed by the
// date-time of the backup, holding {raison, contenu}. Nothing ever overwrites a backup: two made
// in the same millisecond get consecutive milliseconds.
import type { Stockage } from "../store/stockage";

export const PREFIXE_SAUVEGARDE = "korvane.sauvegarde.";

export interface Sauvegarde {
  readonly cle: string;
  readonly date: string;
  readonly raison: string;
  readonly contenu: unknown;
}

/** Writes the backup under a new key and returns it; a storage failure propagates. */
export function sauvegarder(
  stockage: Stockage,
  maintenant: Date,
  raison: string,
  contenu: unknown,
): string {
  let instant = maintenant.getTime();
  while (stockage.lire(PREFIXE_SAUVEGARDE + new Date(instant).toISOString()) !== null) instant++;
  const cle = PREFIXE_SAUVEGARDE + new Date(instant).toISOString();
  stockage.ecrire(cle, JSON.stringify({ raison, contenu }));
  return cle;
}

/** The readable backups, newest first; unreadable entries are left out. */
export function listerSauvegardes(stockage: Stockage): Sauvegarde[] {
  const sauvegardes: Sauvegarde[] = [];
  for (const cle of stockage.cles()) {
    if (!cle.startsWith(PREFIXE_SAUVEGARDE)) continue;
    try {
      const lu = JSON.parse(stockage.lire(cle) ?? "") as { raison?: unknown; contenu?: unknown };
      if (typeof lu.raison !== "string") continue;
      const date = cle.slice(PREFIXE_SAUVEGARDE.length);
      sauvegardes.push({ cle, date, raison: lu.raison, contenu: lu.contenu });
    } catch {
      // not a backup this application wrote
    }
  }
  return sauvegardes.sort((a, b) => b.date.localeCompare(a.date));
}
