// The merge of a company's first load: the service's documents, and what this device holds.
// The device's data is the company's when the same company was active on it last: a document
// changed here since the last exchange goes over the service's unless a colleague changed it
// too (then it is set aside). Data of another company, or of no known company, is set aside as
// a whole, except a first use's projects, which go to a company that holds nothing yet.
import { empreinte } from "../store/empreinte";
import type { Connu, DocumentsConnus } from "./connus";
import type { ReponseDocuments } from "./documentsService";
import { cleComposite, separerCle, type Documents } from "./liaisons";

export interface EntreeFusion {
  readonly service: ReponseDocuments;
  readonly locaux: Documents;
  /** The company whose data the device holds: its id, "aucune" after a sign-out, or null. */
  readonly cachee: string | null;
  readonly organisationId: string;
  /** The known documents of the device's last run. */
  readonly anciens: ReadonlyMap<string, Connu>;
  /** What the stores make of a document. */
  readonly lire: (cle: string, contenu: unknown) => unknown;
}

export interface Fusion {
  /** What the stores receive. */
  readonly documents: Map<string, unknown>;
  /** Local contents that a colleague changed too, to set aside. */
  readonly conflits: readonly (readonly [string, unknown])[];
  /** The device's data, of another company, is set aside before it goes. */
  readonly mettreDeCote: boolean;
}

export function aDesAffaires(locaux: Documents): boolean {
  return [...locaux.keys()].some((cle) => separerCle(cle).type === "affaire");
}

/** Merges, and records the service's documents as the known ones. */
export function fusionner(entree: EntreeFusion, connus: DocumentsConnus): Fusion {
  const { service, locaux, cachee, organisationId, anciens, lire } = entree;
  const documents = new Map<string, unknown>();
  const versionsService = new Map<string, number>();
  const conflits: [string, unknown][] = [];
  connus.oublier();
  for (const document of service.documents) {
    const cle = cleComposite(document.type, document.cle);
    versionsService.set(cle, document.version);
    connus.retenir(cle, document.version, document.contenu);
    if (document.contenu !== null) documents.set(cle, document.contenu);
  }
  if (cachee === organisationId) {
    for (const [cle, contenu] of locaux) {
      const local = empreinte(contenu);
      if (local === connus.get(cle)?.empreinte) continue;
      // A document never exchanged is a local one all the same: a write whose answer was lost
      // leaves it unknown while the service holds it, and a colleague may have changed it since.
      const ancien = anciens.get(cle);
      if (ancien?.empreinte === local) continue;
      // what the stores made of the service's version, unedited since, is no change of this
      // device: the service's version stays as it is
      const recu = documents.get(cle);
      if (recu !== undefined && empreinte(lire(cle, recu)) === local) continue;
      if ((versionsService.get(cle) ?? 0) === (ancien?.version ?? 0)) documents.set(cle, contenu);
      else conflits.push([cle, contenu]);
    }
    return { documents, conflits, mettreDeCote: false };
  }
  if (cachee === null && service.documents.length === 0 && aDesAffaires(locaux)) {
    for (const [cle, contenu] of locaux) documents.set(cle, contenu);
    return { documents, conflits, mettreDeCote: false };
  }
  return { documents, conflits, mettreDeCote: true };
}
