// Fingerprints of document contents: the SHA-256 digest of a canonical JSON text (object keys
// sorted, undefined fields left out), so two equal contents give one fingerprint whatever the
// order their keys were written in. The digest keeps the known map small: it is written at every
// save, and the canonical texts of a company weigh what its documents weigh.
// Contents are immutable and share what an edit did not change, so the canonical text of every
// small object is remembered: after one edit of a large take-off only the records it replaced
// are written again, and the maps holding them are assembled from remembered texts. Only the
// last two large texts are kept: the undo history holds a hundred versions of a node map. A
// large map with the keys of a recent one reuses their sorted order and the texts of its slices
// whose values did not change, so an edit of a node writes one slice of 512 nodes. The digest
// itself is the one cost that still grows with the document: the synchronisation has it computed
// off the page's thread before a save asks for it.
import { sha256 } from "@noble/hashes/sha2.js";
import { bytesToHex } from "@noble/hashes/utils.js";
import { clesChangees } from "./derivations";

const memoire = new WeakMap<object, string>();
const textes = new WeakMap<object, string>();
const encodeur = new TextEncoder();
const TEXTE_GARDE_MAX = 16_384;
const GRANDE_TABLE = 256;
const BLOC = 512;
const TRIS_GARDES = 4;
const GRANDS_TEXTES_GARDES = 2;

// The last large texts written, with the content each was written from: one edit's text is asked
// for in turn by the storage write, the fingerprint and the save's body.
const grandsTextes: { contenu: object; texte: string }[] = [];

function grandTexte(contenu: object): string | undefined {
  return grandsTextes.find((grand) => grand.contenu === contenu)?.texte;
}

function garderGrandTexte(contenu: object, texte: string): void {
  grandsTextes.unshift({ contenu, texte });
  grandsTextes.length = Math.min(grandsTextes.length, GRANDS_TEXTES_GARDES);
}

/** A slice of a large map's sorted keys, with the values its text was written from. */
interface Bloc {
  readonly valeurs: readonly unknown[];
  readonly texte: string;
}

// The key orders of the last large maps written (a node map, a child map), each with the texts
// of its slices: a slice whose values are the same objects keeps its text. An order remembers the
// last map it was used for: a map the edits' journal derives from it with the same keys takes its
// order at once and writes again only the slices holding the keys the edits touched.
interface Tri {
  readonly cles: readonly string[];
  readonly blocs: (Bloc | undefined)[];
  carte: WeakRef<object>;
  rangs?: ReadonlyMap<string, number>;
}

const triesRecents: Tri[] = [];

/** The order of a map, with the slices the journal says may have changed (all when unknown). */
function ordreDe(objet: Record<string, unknown>): { tri: Tri; sales?: ReadonlySet<number> } {
  for (const tri of triesRecents) {
    const carte = tri.carte.deref();
    if (carte === undefined) continue;
    if (carte === objet) return { tri, sales: new Set() };
    const changees = clesChangees(carte, objet);
    if (!changees) continue;
    if ([...changees].some((cle) => Object.hasOwn(carte, cle) !== Object.hasOwn(objet, cle))) {
      continue;
    }
    tri.rangs ??= new Map(tri.cles.map((cle, rang) => [cle, rang]));
    const rangs = tri.rangs;
    tri.carte = new WeakRef(objet);
    return {
      tri,
      sales: new Set([...changees].map((cle) => Math.floor((rangs.get(cle) ?? 0) / BLOC))),
    };
  }
  const cles = Object.keys(objet);
  const connu = triesRecents.find(
    (tri) => tri.cles.length === cles.length && tri.cles.every((cle) => Object.hasOwn(objet, cle)),
  );
  if (connu) {
    connu.carte = new WeakRef(objet);
    return { tri: connu };
  }
  const tri: Tri = { cles: cles.sort(), blocs: [], carte: new WeakRef(objet) };
  triesRecents.unshift(tri);
  triesRecents.length = Math.min(triesRecents.length, TRIS_GARDES);
  return { tri };
}

function ecrireChamps(champs: Record<string, unknown>, cles: readonly string[]): string {
  const morceaux: string[] = [];
  for (const cle of cles) {
    const valeur = champs[cle];
    if (valeur !== undefined) morceaux.push(`${JSON.stringify(cle)}:${texteCanonique(valeur)}`);
  }
  // one join copies the pieces once; a chain of concatenations is flattened later at a cost
  return morceaux.join(",");
}

/** The texts of a large map's slices, in order; joined with commas they are its fields. */
function textesDesBlocs(champs: Record<string, unknown>): string[] {
  const {
    tri: { cles, blocs },
    sales,
  } = ordreDe(champs);
  const morceaux: string[] = [];
  for (let debut = 0, rang = 0; debut < cles.length; debut += BLOC, rang += 1) {
    const propre = blocs[rang];
    if (propre && sales && !sales.has(rang)) {
      if (propre.texte !== "") morceaux.push(propre.texte);
      continue;
    }
    const tranche = cles.slice(debut, debut + BLOC);
    const valeurs = tranche.map((cle) => champs[cle]);
    let bloc = blocs[rang];
    if (bloc?.valeurs.some((valeur, i) => valeur !== valeurs[i]) !== false) {
      bloc = { valeurs, texte: ecrireChamps(champs, tranche) };
      blocs[rang] = bloc;
    }
    if (bloc.texte !== "") morceaux.push(bloc.texte);
  }
  return morceaux;
}

function ecrireObjet(objet: object): string {
  if (Array.isArray(objet)) {
    return `[${objet.map((element: unknown) => texteCanonique(element)).join(",")}]`;
  }
  const champs = objet as Record<string, unknown>;
  const cles = Object.keys(champs);
  return cles.length < GRANDE_TABLE
    ? `{${ecrireChamps(champs, cles.sort())}}`
    : `{${textesDesBlocs(champs).join(",")}}`;
}

/** Large maps are cut in their slices this deep, where the value is an object of few fields. */
const PROFONDEUR_MORCEAUX = 2;

function ajouterMorceaux(valeur: unknown, morceaux: string[], profondeur: number): void {
  const connu =
    typeof valeur === "object" && valeur !== null
      ? (textes.get(valeur) ?? grandTexte(valeur))
      : undefined;
  if (
    connu !== undefined ||
    typeof valeur !== "object" ||
    valeur === null ||
    Array.isArray(valeur)
  ) {
    morceaux.push(connu ?? texteCanonique(valeur));
    return;
  }
  const champs = valeur as Record<string, unknown>;
  const cles = Object.keys(champs);
  if (cles.length >= GRANDE_TABLE) {
    morceaux.push("{");
    textesDesBlocs(champs).forEach((texte, rang) => {
      morceaux.push(rang === 0 ? texte : `,${texte}`);
    });
    morceaux.push("}");
  } else if (profondeur >= PROFONDEUR_MORCEAUX) {
    morceaux.push(texteCanonique(valeur));
  } else {
    let premier = true;
    for (const cle of cles.sort()) {
      if (champs[cle] === undefined) continue;
      morceaux.push(`${premier ? "{" : ","}${JSON.stringify(cle)}:`);
      premier = false;
      ajouterMorceaux(champs[cle], morceaux, profondeur + 1);
    }
    morceaux.push(premier ? "{}" : "}");
  }
}

/** The canonical text of a content in pieces, a large map's slices each its own: joined, they
 * are `texteCanonique`, without the page writing the whole text of a large take-off. */
export function morceauxCanoniques(valeur: unknown): string[] {
  const morceaux: string[] = [];
  ajouterMorceaux(valeur, morceaux, 0);
  return morceaux;
}

/** Canonical JSON text of a content; "null" for an absent one. Never throws on JSON values;
 * objects are taken as immutable (a text is remembered for the object it was written from). */
export function texteCanonique(valeur: unknown): string {
  if (valeur === null || valeur === undefined) return "null";
  if (typeof valeur !== "object") return JSON.stringify(valeur);
  let texte = textes.get(valeur) ?? grandTexte(valeur);
  if (texte === undefined) {
    texte = ecrireObjet(valeur);
    if (texte.length <= TEXTE_GARDE_MAX) textes.set(valeur, texte);
    else garderGrandTexte(valeur, texte);
  }
  return texte;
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

/** Whether the fingerprint of that content is already known. */
export function empreinteConnue(contenu: object): boolean {
  return memoire.has(contenu);
}

/** Keeps a fingerprint computed elsewhere (off the page's thread) for that content. */
export function retenirEmpreinte(contenu: object, calculee: string): void {
  memoire.set(contenu, calculee);
}

/** The fingerprint of a deleted or absent document. */
export const EMPREINTE_NULLE = empreinte(null);
