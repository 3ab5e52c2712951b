// Readers of records that come from the service or from storage, where an older or newer client
// may have written them. A reader gives back the same object when it holds, a repaired copy when
// a field can take a default (the fields it does not know are kept), or undefined when the record
// cannot be used; it tells what it did through `signaler`.

/** Receives one problem of the record, in French. */
export type Signaler = (probleme: string) => void;

/** The record, repaired where needed, or undefined when it is dropped. */
export type Lecteur<T> = (valeur: unknown, signaler: Signaler) => T | undefined;

/** What an optional field's reader gives for a field that is absent, or that it drops. */
export const ABSENT: unique symbol = Symbol("absent");

type LecteurChamp = (valeur: unknown, signaler: Signaler) => unknown;

export function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}

/** A value as a message shows it, cut after 40 characters. */
export function decrire(valeur: unknown): string {
  if (valeur === undefined) return "absent";
  const texte = JSON.stringify(valeur);
  return texte.length > 40 ? `${texte.slice(0, 40)}…` : texte;
}

function remplacer<T>(valeur: unknown, defaut: T, signaler: Signaler): T {
  signaler(`${decrire(valeur)} remplacé par ${decrire(defaut)}`);
  return defaut;
}

/** The default, or undefined (the record dropped) without one. */
function manque<T>(valeur: unknown, defaut: T | undefined, signaler: Signaler): T | undefined {
  if (defaut !== undefined) return remplacer(valeur, defaut, signaler);
  signaler(`${decrire(valeur)} illisible`);
  return undefined;
}

/** One signaler per reading of a list, map or object, each problem prefixed with the element
 * or field being read (a closure per field would weigh on a tree of 100,000 nodes). */
function prefixeur(signaler: Signaler) {
  let prefixe = "";
  return {
    signaler: (probleme: string) => {
      signaler(`${prefixe} : ${probleme}`);
    },
    lire: (nouveau: string) => {
      prefixe = nouveau;
    },
  };
}

/** A text; without default, a record lacking it is dropped. */
export function texte(defaut?: string): Lecteur<string> {
  return (valeur, signaler) => {
    if (typeof valeur === "string") return valeur;
    return manque(valeur, defaut, signaler);
  };
}

/** A text or null; anything else reads null. */
export const texteOuNull: Lecteur<string | null> = (valeur, signaler) =>
  typeof valeur === "string" || valeur === null ? valeur : remplacer(valeur, null, signaler);

/** A decimal text: what is not a text takes the default. */
export const decimal = (defaut: string): Lecteur<string> => texte(defaut);

/** A decimal text or null: what is neither reads null. */
export const decimalOuNull: Lecteur<string | null> = texteOuNull;

export function nombre(defaut?: number): Lecteur<number> {
  return (valeur, signaler) => {
    if (typeof valeur === "number" && Number.isFinite(valeur)) return valeur;
    return manque(valeur, defaut, signaler);
  };
}

export function booleen(defaut: boolean): Lecteur<boolean> {
  return (valeur, signaler) =>
    typeof valeur === "boolean" ? valeur : remplacer(valeur, defaut, signaler);
}

/** One of the known values; without default, a record holding another is dropped. */
export function parmi<V extends string>(valeurs: readonly V[], defaut?: V): Lecteur<V> {
  return (valeur, signaler) => {
    if ((valeurs as readonly unknown[]).includes(valeur)) return valeur as V;
    return manque(valeur, defaut, signaler);
  };
}

/** A field that may be absent; present and unreadable, it is left out. */
export function optionnel(lire: LecteurChamp): LecteurChamp {
  return (valeur, signaler) => {
    if (valeur === undefined) return ABSENT;
    const lu = lire(valeur, signaler);
    return lu === undefined ? ABSENT : lu;
  };
}

/** A list; what is not a list reads empty, unreadable elements are left out. */
export function liste<T>(lire: Lecteur<T>): Lecteur<readonly T[]> {
  return (valeur, signaler) => {
    if (!Array.isArray(valeur)) return remplacer(valeur, [], signaler);
    let copie: T[] | undefined;
    const prefixe = prefixeur(signaler);
    valeur.forEach((element: unknown, rang) => {
      prefixe.lire(`[${String(rang)}]`);
      const lu = lire(element, prefixe.signaler);
      if (lu !== element && copie === undefined) copie = valeur.slice(0, rang) as T[];
      if (copie !== undefined && lu !== undefined) copie.push(lu);
    });
    return copie ?? (valeur as T[]);
  };
}

/** A map by id; what is not an object reads empty, unreadable entries are left out. */
export function carte<T>(lire: Lecteur<T>): Lecteur<Readonly<Record<string, T>>> {
  return (valeur, signaler) => {
    if (!estObjet(valeur)) return remplacer(valeur, {}, signaler);
    let copie: Record<string, T> | undefined;
    const prefixe = prefixeur(signaler);
    for (const cle of Object.keys(valeur)) {
      const element = valeur[cle];
      prefixe.lire(cle);
      const lu = lire(element, prefixe.signaler);
      if (lu !== element) copie ??= { ...(valeur as Record<string, T>) };
      if (copie === undefined) continue;
      if (lu === undefined) Reflect.deleteProperty(copie, cle);
      else copie[cle] = lu;
    }
    return copie ?? (valeur as Record<string, T>);
  };
}

/** An object read field by field; a field read undefined drops it, `ABSENT` leaves the field
 * out. Without `defaut`, what is not an object is dropped. */
export function objet<T>(
  champs: Readonly<Record<string, LecteurChamp>>,
  defaut?: () => T,
): Lecteur<T> {
  const noms = Object.keys(champs);
  const lecteurs = Object.values(champs);
  return (valeur, signaler) => {
    if (!estObjet(valeur)) return manque(valeur, defaut?.(), signaler);
    let copie: Record<string, unknown> | undefined;
    const prefixe = prefixeur(signaler);
    for (let rang = 0; rang < noms.length; rang++) {
      const nom = noms[rang] ?? "";
      const actuel = valeur[nom];
      prefixe.lire(nom);
      const lu = lecteurs[rang]?.(actuel, prefixe.signaler);
      if (lu === undefined) return undefined;
      if (lu === ABSENT ? actuel === undefined : lu === actuel) continue;
      copie ??= { ...valeur };
      if (lu === ABSENT) Reflect.deleteProperty(copie, nom);
      else copie[nom] = lu;
    }
    return (copie ?? valeur) as T;
  };
}

/** Keeps, in a list of ids, those of the map, each once. */
export function idsConnus(
  ids: readonly string[],
  carteIds: Readonly<Record<string, unknown>>,
  signaler: Signaler,
): readonly string[] {
  const vus = new Set<string>();
  const gardes = ids.filter((id) => {
    if (vus.has(id) || !Object.hasOwn(carteIds, id)) return false;
    vus.add(id);
    return true;
  });
  if (gardes.length === ids.length) return ids;
  signaler(
    `${String(ids.length - gardes.length)} identifiant(s) inconnu(s) ou en double retiré(s)`,
  );
  return gardes;
}
