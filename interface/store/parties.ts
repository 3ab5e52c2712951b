// A project's entry in storage, written by parts. A small value is one record, its JSON text. A
// value holding large maps (a take-off's 50,000 nodes, the cumulative entries of 24 claims of
// 5,000 items) is a skeleton record, the value with those maps set to null and the list of
// where they were, and for each map its buckets: its keys spread by a hash over a power of two
// buckets, each bucket one record. A save writes the buckets holding a key whose value is no
// longer the same object, and the skeleton when it changed, so its cost is the edit's.
//
// Record suffixes after the project's key: [] the whole value, [""] the skeleton, [path, rank] a
// bucket (the path is the map's place in the value, as JSON). What was written last is kept;
// when it is unknown (a new entry, a failed write) the next plan first deletes every record of
// the project and then writes them all.
import { clesChangees } from "./derivations";

type Segment = string | number;

export type Suffixe = readonly [] | readonly [""] | readonly [string, number];

/** One record to write, or to delete when its text is undefined. */
export interface EcriturePartie {
  readonly suffixe: Suffixe;
  readonly texte: string | undefined;
}

export interface Plan {
  /** Every record of the project is deleted before the writes. */
  readonly toutEffacer: boolean;
  readonly ecritures: readonly EcriturePartie[];
}

/** A project's records as read from storage, by suffix. */
export interface EnregistrementsLus {
  entier?: string;
  squelette?: string;
  /** Path → rank → text. */
  readonly seaux: Map<string, Map<number, string>>;
}

/** A map with at least this many keys is written by buckets... */
const SEUIL = 512;
/** ...and back as one piece below this many. */
const SEUIL_RETOUR = SEUIL / 2;
/** Keys aimed at per bucket; a map re-spreads once its buckets hold four times as many. */
const PAR_SEAU = 128;
/** Large maps are looked for this deep in the value. */
const PROFONDEUR = 3;
const PETITE = Symbol("petite");

interface CarteEcrite {
  readonly segments: readonly Segment[];
  readonly carte: Readonly<Record<string, unknown>>;
  readonly nombre: number;
  taille: number;
  /** Keys of each bucket; computed when first needed after a read. */
  membres: Set<string>[] | undefined;
}

interface Ecrit {
  readonly valeur: unknown;
  /** The skeleton's text; undefined when the value was written whole. */
  readonly squelette: string | undefined;
  readonly cartes: ReadonlyMap<string, CarteEcrite>;
}

interface FormeSquelette {
  readonly squelette: unknown;
  readonly cartes: readonly (readonly [readonly Segment[], number])[];
}

function estCarte(valeur: unknown): valeur is Readonly<Record<string, unknown>> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}

/** FNV-1a of the key, over `nombre` buckets (a power of two). */
export function seauDe(cle: string, nombre: number): number {
  let empreinte = 0x811c9dc5;
  for (let i = 0; i < cle.length; i += 1) {
    empreinte = Math.imul(empreinte ^ cle.charCodeAt(i), 0x01000193);
  }
  return (empreinte >>> 0) & (nombre - 1);
}

function nombreSeaux(taille: number): number {
  let nombre = 2;
  while (nombre * PAR_SEAU < taille) nombre *= 2;
  return nombre;
}

function auMoins(carte: object, nombre: number): boolean {
  let vues = 0;
  for (const cle in carte) {
    if (Object.hasOwn(carte, cle) && ++vues >= nombre) return true;
  }
  return false;
}

function repartir(carte: Readonly<Record<string, unknown>>, nombre: number) {
  const membres = Array.from({ length: nombre }, () => new Set<string>());
  let taille = 0;
  for (const cle in carte) {
    if (!Object.hasOwn(carte, cle)) continue;
    membres[seauDe(cle, nombre)]?.add(cle);
    taille += 1;
  }
  return { membres, taille };
}

/** Keys whose values differ between two maps with no recorded derivation. */
function clesDifferentes(avant: Readonly<Record<string, unknown>>, apres: object): Set<string> {
  const cles = new Set<string>();
  const nouvelle = apres as Readonly<Record<string, unknown>>;
  for (const cle in nouvelle) {
    if (
      Object.hasOwn(nouvelle, cle) &&
      (!Object.hasOwn(avant, cle) || avant[cle] !== nouvelle[cle])
    )
      cles.add(cle);
  }
  for (const cle in avant) {
    if (Object.hasOwn(avant, cle) && !Object.hasOwn(nouvelle, cle)) cles.add(cle);
  }
  return cles;
}

function texteSeau(carte: Readonly<Record<string, unknown>>, cles: Iterable<string>): string {
  const morceaux: string[] = [];
  for (const cle of cles) {
    const texte = JSON.stringify(carte[cle]) as string | undefined;
    if (texte !== undefined) morceaux.push(`${JSON.stringify(cle)}:${texte}`);
  }
  return `{${morceaux.join(",")}}`;
}

/** The large maps of a value, by path, with the maps the last layout split. */
function grandesCartes(valeur: unknown, avant: Ecrit | undefined) {
  const trouvees = new Map<string, { segments: Segment[]; carte: Record<string, unknown> }>();
  const parcourir = (noeud: unknown, segments: Segment[]) => {
    if (typeof noeud !== "object" || noeud === null) return;
    if (estCarte(noeud)) {
      const chemin = JSON.stringify(segments);
      const ecrite = avant?.cartes.get(chemin);
      // a map written by buckets stays so until its next layout finds it small
      if (ecrite !== undefined || auMoins(noeud, SEUIL)) {
        trouvees.set(chemin, { segments, carte: noeud });
        return;
      }
    }
    if (segments.length >= PROFONDEUR) return;
    if (Array.isArray(noeud)) {
      noeud.forEach((element: unknown, rang) => {
        parcourir(element, [...segments, rang]);
      });
    } else {
      for (const [cle, element] of Object.entries(noeud)) parcourir(element, [...segments, cle]);
    }
  };
  parcourir(valeur, []);
  return trouvees;
}

/** The value with each large map set to null (containers on their paths copied). */
function squelette(valeur: unknown, chemins: Iterable<readonly Segment[]>): unknown {
  const racine = { valeur };
  for (const segments of chemins) {
    let parent: Record<Segment, unknown> = racine;
    let champ: Segment = "valeur";
    for (const segment of segments) {
      const enfant = parent[champ] as Record<Segment, unknown>;
      const copie = Array.isArray(enfant) ? [...(enfant as unknown[])] : { ...enfant };
      parent[champ] = copie;
      parent = copie as Record<Segment, unknown>;
      champ = segment;
    }
    parent[champ] = null;
  }
  return racine.valeur;
}

function placer(racine: { valeur: unknown }, segments: readonly Segment[], carte: unknown) {
  let parent = racine as Record<Segment, unknown>;
  let champ: Segment = "valeur";
  for (const segment of segments) {
    const enfant = parent[champ];
    if (typeof enfant !== "object" || enfant === null) return false;
    parent = enfant as Record<Segment, unknown>;
    champ = segment;
  }
  parent[champ] = carte;
  return true;
}

function lireJson(texte: string, ou: string): { ok: true; valeur: unknown } | { ok: false } {
  try {
    return { ok: true, valeur: JSON.parse(texte) };
  } catch (erreur) {
    console.error(`Valeur illisible : ${ou}`, erreur);
    return { ok: false };
  }
}

/** A map put back from its buckets' texts: one parse of their joined entries, or bucket by
 * bucket when that fails (an unreadable bucket is left out). */
function lireSeaux(
  textes: Iterable<string>,
  ou: string,
): { carte: Record<string, unknown>; entiere: boolean } {
  const liste = [...textes];
  const corps = liste.map((texte) => texte.trim().slice(1, -1).trim()).filter((t) => t !== "");
  try {
    return { carte: JSON.parse(`{${corps.join(",")}}`) as Record<string, unknown>, entiere: true };
  } catch {
    const carte: Record<string, unknown> = {};
    for (const texte of liste) {
      const lu = lireJson(texte, ou);
      if (!lu.ok || !estCarte(lu.valeur)) continue;
      for (const [cle, valeur] of Object.entries(lu.valeur)) {
        Object.defineProperty(carte, cle, { value: valeur, enumerable: true, writable: true });
      }
    }
    return { carte, entiere: false };
  }
}

/** A project's value in storage: its records as read until it is first asked for, then the
 * value, with what was written last. */
export class EntreeParParties {
  #lus: EnregistrementsLus | undefined;
  #valeur: unknown;
  #ecrit: Ecrit | undefined;

  private constructor(lus: EnregistrementsLus | undefined, valeur: unknown) {
    this.#lus = lus;
    this.#valeur = valeur;
  }

  /** An entry whose records were read from storage. */
  static lue(lus: EnregistrementsLus): EntreeParParties {
    return new EntreeParParties(lus, undefined);
  }

  /** An entry created in memory: nothing of it is known to be stored. */
  static nouvelle(valeur: unknown): EntreeParParties {
    return new EntreeParParties(undefined, valeur);
  }

  /** The value; records are parsed at the first call. Undefined when they are unreadable. */
  valeur(ou: string): unknown {
    if (this.#lus !== undefined) {
      const lus = this.#lus;
      this.#lus = undefined;
      this.#lire(lus, ou);
    }
    return this.#valeur;
  }

  /** Sets the value to write; false when it is the one held. */
  changer(valeur: unknown): boolean {
    if (this.#lus === undefined && this.#valeur === valeur) return false;
    this.#lus = undefined;
    this.#valeur = valeur;
    return true;
  }

  /** What was written last is no longer known (a write failed): the next plan writes all. */
  oublier(): void {
    this.#ecrit = undefined;
  }

  /** The writes that take the stored records from what was written last to the value. */
  planifier(): Plan {
    const valeur = this.#valeur;
    const avant = this.#ecrit;
    const toutEffacer = avant === undefined;
    const ecritures: EcriturePartie[] = [];
    const grandes = grandesCartes(valeur, avant);
    const cartes = new Map<string, CarteEcrite>();

    for (const [chemin, { segments, carte }] of grandes) {
      const ecrite = avant?.cartes.get(chemin);
      const suite = ecrite && this.#suivre(ecrite, carte, chemin, ecritures);
      if (suite !== undefined && suite !== PETITE) {
        cartes.set(chemin, suite);
        continue;
      }
      // back to one piece: the map is written in the skeleton, or the value whole
      if (suite === PETITE) continue;
      if (ecrite) effacerSeaux(ecrite, chemin, ecritures);
      const nouvelle = nouvelleCarte(segments, carte);
      nouvelle.membres.forEach((cles, rang) => {
        if (cles.size > 0)
          ecritures.push({ suffixe: [chemin, rang], texte: texteSeau(carte, cles) });
      });
      cartes.set(chemin, nouvelle);
    }
    if (avant) {
      for (const [chemin, ecrite] of avant.cartes) {
        if (!cartes.has(chemin)) effacerSeaux(ecrite, chemin, ecritures);
      }
    }

    let texteSquelette: string | undefined;
    if (cartes.size === 0) {
      if (avant === undefined || avant.valeur !== valeur || avant.squelette !== undefined) {
        ecritures.push({ suffixe: [], texte: JSON.stringify(valeur) });
      }
      if (avant?.squelette !== undefined) ecritures.push({ suffixe: [""], texte: undefined });
    } else {
      const forme: FormeSquelette = {
        squelette: squelette(
          valeur,
          [...cartes.values()].map(({ segments }) => segments),
        ),
        cartes: [...cartes.values()].map(({ segments, nombre }) => [segments, nombre]),
      };
      texteSquelette = JSON.stringify(forme);
      if (texteSquelette !== avant?.squelette) {
        ecritures.push({ suffixe: [""], texte: texteSquelette });
      }
      if (avant !== undefined && avant.squelette === undefined) {
        ecritures.push({ suffixe: [], texte: undefined });
      }
    }
    this.#ecrit = { valeur, squelette: texteSquelette, cartes };
    return { toutEffacer, ecritures };
  }

  /** The map's next layout from its last one, its changed buckets added to the writes;
   * undefined when it must be spread again over more buckets, `PETITE` when it is small. */
  #suivre(
    ecrite: CarteEcrite,
    carte: Readonly<Record<string, unknown>>,
    chemin: string,
    ecritures: EcriturePartie[],
  ): CarteEcrite | typeof PETITE | undefined {
    if (ecrite.carte === carte) return ecrite;
    const membres = ecrite.membres ?? repartir(ecrite.carte, ecrite.nombre).membres;
    const changees = clesChangees(ecrite.carte, carte) ?? clesDifferentes(ecrite.carte, carte);
    const sales = new Set<number>();
    let taille = ecrite.taille;
    for (const cle of changees) {
      const rang = seauDe(cle, ecrite.nombre);
      const seau = membres[rang];
      if (seau === undefined) continue;
      if (Object.hasOwn(carte, cle)) {
        if (!seau.has(cle)) {
          seau.add(cle);
          taille += 1;
        }
      } else if (seau.delete(cle)) {
        taille -= 1;
      }
      sales.add(rang);
    }
    const suite: CarteEcrite = {
      segments: ecrite.segments,
      carte,
      nombre: ecrite.nombre,
      taille,
      membres,
    };
    if (taille < SEUIL_RETOUR) return PETITE;
    // grown past its buckets: spread again over more
    if (taille > ecrite.nombre * PAR_SEAU * 4) return undefined;
    for (const rang of sales) {
      const cles = membres[rang];
      ecritures.push({
        suffixe: [chemin, rang],
        texte: cles && cles.size > 0 ? texteSeau(carte, cles) : undefined,
      });
    }
    return suite;
  }

  #lire(lus: EnregistrementsLus, ou: string): void {
    this.#ecrit = undefined;
    if (lus.squelette === undefined) {
      if (lus.entier === undefined) return;
      const lu = lireJson(lus.entier, ou);
      if (!lu.ok) return;
      this.#valeur = lu.valeur;
      if (lus.seaux.size === 0) {
        this.#ecrit = { valeur: lu.valeur, squelette: undefined, cartes: new Map() };
      }
      return;
    }
    const lu = lireJson(lus.squelette, ou);
    const forme = lu.ok ? (lu.valeur as Partial<FormeSquelette> | null) : null;
    if (!estCarte(forme) || !Array.isArray(forme.cartes) || !forme.cartes.every(estPlace)) {
      if (lu.ok) console.error(`Valeur illisible : ${ou}`);
      return;
    }
    const racine = { valeur: forme.squelette };
    const cartes = new Map<string, CarteEcrite>();
    let complete = lus.entier === undefined;
    for (const [segments, nombre] of forme.cartes) {
      const chemin = JSON.stringify(segments);
      const { carte, entiere } = lireSeaux(lus.seaux.get(chemin)?.values() ?? [], ou);
      const placee = placer(racine, segments, carte);
      complete &&= entiere && placee;
      cartes.set(chemin, {
        segments,
        carte,
        nombre,
        taille: Object.keys(carte).length,
        membres: undefined,
      });
    }
    complete &&= [...lus.seaux.keys()].every((chemin) => cartes.has(chemin));
    this.#valeur = racine.valeur;
    // a layout read in full is what is stored; anything else is written again in full
    if (complete) this.#ecrit = { valeur: racine.valeur, squelette: lus.squelette, cartes };
  }
}

/** A map's place in a skeleton: its path and its number of buckets, a power of two. */
function estPlace(place: unknown): place is readonly [readonly Segment[], number] {
  if (!Array.isArray(place)) return false;
  const [segments, nombre] = place as unknown[];
  return (
    Array.isArray(segments) &&
    segments.every((segment) => typeof segment === "string" || typeof segment === "number") &&
    typeof nombre === "number" &&
    Number.isInteger(nombre) &&
    nombre > 0 &&
    (nombre & (nombre - 1)) === 0
  );
}

function nouvelleCarte(segments: readonly Segment[], carte: Readonly<Record<string, unknown>>) {
  let compte = 0;
  for (const cle in carte) if (Object.hasOwn(carte, cle)) compte += 1;
  const nombre = nombreSeaux(compte);
  const { membres, taille } = repartir(carte, nombre);
  return { segments, carte, nombre, taille, membres } satisfies CarteEcrite;
}

/** Deletes every bucket a map may have had (deleting an absent record is no error). */
function effacerSeaux(ecrite: CarteEcrite, chemin: string, ecritures: EcriturePartie[]): void {
  for (let rang = 0; rang < ecrite.nombre; rang += 1) {
    ecritures.push({ suffixe: [chemin, rang], texte: undefined });
  }
}
