// Fingerprints of document contents: the SHA-256 digest of a canonical JSON text (object keys
// sorted, undefined fields left out), so two equal contents give one fingerprint whatever the
// order their keys were written in. The digest keeps the known map small: it is written at every
// save, and the canonical texts of a company weigh what its documents weigh.
// Contents are immutable, so a fingerprint is remembered for the object it was computed from:
// a save after one edit canonicalises only the documents that edit replaced.
//
// Public surface: `texteCanonique`, `empreinteDuTexte`, `empreinte`, `EMPREINTE_NULLE`.
import { sha256 } from "@noble/hashes/sha2.js";
import { bytesToHex } from "@noble/hashes/utils.js";

const memoire = new WeakMap<object, string>();
const encodeur = new TextEncoder();

/** Canonical JSON text of a content; "null" for an absent one. Never throws on JSON values. */
export function texteCanonique(valeur: unknown): string {
  if (valeur === null || valeur === undefined) return "null";
  if (typeof valeur !== "object") return JSON.stringify(valeur);
  if (Array.isArray(valeur)) {
    return `[${valeur.map((element: unknown) => texteCanonique(element)).join(",")}]`;
  }
  const objet = valeur as Record<string, unknown>;
  const champs = Object.keys(objet)
    .filter((cle) => objet[cle] !== undefined)
    .sort()
    .map((cle) => `${JSON.stringify(cle)}:${texteCanonique(objet[cle])}`);
  return `{${champs.join(",")}}`;
}

/** The fingerprint of a canonical text (64 hexadecimal digits). Never throws. */
export function empreinteDuTexte(texte: string): string {
  return bytesToHex(sha256(encodeur.encode(texte)));
}

/** The fingerprint of a content; an absent one has `EMPREINTE_NULLE`. Never throws on JSON
 * values. */
export function empreinte(contenu: unknown): string {
  if (typeof contenu !== "object" || contenu === null) {
    return empreinteDuTexte(texteCanonique(contenu));
  }
  const connue = memoire.get(contenu);
  if (connue !== undefined) return connue;
  const calculee = empreinteDuTexte(texteCanonique(contenu));
  memoire.set(contenu, calculee);
  return calculee;
}

/** The fingerprint of a deleted or absent document. */
export const EMPREINTE_NULLE = empreinte(null);
