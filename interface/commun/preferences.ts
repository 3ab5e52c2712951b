// The frame's own preference keys in the browser's local storage. Every access is guarded: a
// storage that refuses (private mode, quota, disabled) counts as an absent key and is not reported.

export const CLES = {
  langue: "korvane.langue",
  menuReplie: "korvane.menuReplie",
  purge: "korvane.purge.remplissage-1",
  onglets: "korvane.onglets",
  vueAffaires: "korvane.vueAffaires",
  metreDetails: "korvane.metre.details",
  prixDetails: "korvane.prix.details",
} as const;

export function lirePreference(cle: string): string | null {
  try {
    return globalThis.localStorage.getItem(cle);
  } catch {
    return null;
  }
}

export function ecrirePreference(cle: string, valeur: string): void {
  try {
    globalThis.localStorage.setItem(cle, valeur);
  } catch {
    // the preference lives for this session only
  }
}

export function retirerPreference(cle: string): void {
  try {
    globalThis.localStorage.removeItem(cle);
  } catch {
    // nothing to remove from a storage that cannot be read
  }
}
