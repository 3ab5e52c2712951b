// Canonical fingerprints of document contents: JSON with object keys sorted and undefined fields
// left out, so two equal contents give one text whatever the order their keys were written in.
// Contents are immutable, so a fingerprint is remembered for the object it was computed from:
// a save after one edit canonicalises only the documents that edit replaced.
//
// Public surface: `empreinte`.

const memoire = new WeakMap<object, string>();

function canonique(valeur: unknown): string {
  if (valeur === null || valeur === undefined) return "null";
  if (typeof valeur !== "object") return JSON.stringify(valeur);
  if (Array.isArray(valeur)) {
    return `[${valeur.map((element: unknown) => canonique(element)).join(",")}]`;
  }
  const objet = valeur as Record<string, unknown>;
  const champs = Object.keys(objet)
    .filter((cle) => objet[cle] !== undefined)
    .sort()
    .map((cle) => `${JSON.stringify(cle)}:${canonique(objet[cle])}`);
  return `{${champs.join(",")}}`;
}

/** Canonical JSON text of a content; "null" for an absent one. Never throws on JSON values. */
export function empreinte(contenu: unknown): string {
  if (typeof contenu !== "object" || contenu === null) return canonique(contenu);
  const connue = memoire.get(contenu);
  if (connue !== undefined) return connue;
  const calculee = canonique(contenu);
  memoire.set(contenu, calculee);
  return calculee;
}
