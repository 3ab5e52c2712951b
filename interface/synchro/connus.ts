// The documents last exchanged with the service, with the version the service gave them and
// the fingerprint of their content, kept in storage between runs; a local document whose
// fingerprint differs from its known one is a change to send.
import { empreinte, empreinteDuTexte, EMPREINTE_NULLE } from "../store/empreinte";
import type { Stockage } from "../store/stockage";
import { separerCle, type Documents } from "./liaisons";

/** Versions and fingerprints of the documents last exchanged with the service. */
export const CLE_CONNUS = "korvane.synchro.connus";

const FORME_EMPREINTE = /^[0-9a-f]{64}$/;

export interface Connu {
  readonly version: number;
  readonly empreinte: string;
}

/** The known documents the last run saved; none when there are none or they are unreadable. */
export function lireConnus(stockage: Stockage): Map<string, Connu> {
  try {
    const paires = JSON.parse(stockage.lire(CLE_CONNUS) ?? "[]") as [string, Connu][];
    return new Map(
      (Array.isArray(paires) ? paires : []).map(([cle, { version, empreinte: lue }]) => [
        cle,
        // a map saved before fingerprints were digests holds the canonical texts themselves
        { version, empreinte: FORME_EMPREINTE.test(lue) ? lue : empreinteDuTexte(lue) },
      ]),
    );
  } catch {
    return new Map();
  }
}

export class DocumentsConnus {
  readonly #stockage: Stockage;
  /** Known documents of other types are never taken for deleted ones. */
  readonly #typesLies: ReadonlySet<string>;
  #connus = new Map<string, Connu>();

  constructor(stockage: Stockage, typesLies: ReadonlySet<string>) {
    this.#stockage = stockage;
    this.#typesLies = typesLies;
  }

  get(cle: string): Connu | undefined {
    return this.#connus.get(cle);
  }

  /** Records the document as the service holds it (a null content is a deleted document). */
  retenir(cle: string, version: number, contenu: unknown): void {
    this.#connus.set(cle, { version, empreinte: empreinte(contenu) });
  }

  /** Forgets every document, in memory only. */
  oublier(): void {
    this.#connus = new Map();
  }

  /** Takes back the documents the last run saved. */
  relire(): void {
    this.#connus = lireConnus(this.#stockage);
  }

  ecrire(): void {
    this.#stockage.ecrire(CLE_CONNUS, JSON.stringify([...this.#connus]));
  }

  /** Forgets every document, in storage too. */
  effacer(): void {
    this.#connus = new Map();
    this.#stockage.retirer(CLE_CONNUS);
  }

  /** Local documents that differ from the known ones, then known ones no longer produced
   * (null). */
  changements(locaux: Documents): Map<string, unknown> {
    const aEcrire = new Map<string, unknown>();
    for (const [cle, contenu] of locaux) {
      if (this.#connus.get(cle)?.empreinte !== empreinte(contenu)) aEcrire.set(cle, contenu);
    }
    for (const [cle, connu] of this.#connus) {
      if (
        !locaux.has(cle) &&
        connu.empreinte !== EMPREINTE_NULLE &&
        this.#typesLies.has(separerCle(cle).type)
      ) {
        aEcrire.set(cle, null);
      }
    }
    return aEcrire;
  }
}
