// The body of a document's write to the service. The canonical text of a large take-off is
// assembled from the texts its fingerprint already wrote, where `JSON.stringify` would write the
// whole tree again on the page's thread; the service reads the fields by name, so their sorted
// order changes nothing for it.
import { texteCanonique } from "../store/empreinte";
import { CorpsJson } from "../session/service";

/** `{ version, contenu }` as JSON text, an absent content as null. Never throws on JSON values. */
export function corpsEcriture(version: number, contenu: unknown): CorpsJson {
  return new CorpsJson(
    `{"version":${JSON.stringify(version)},"contenu":${texteCanonique(contenu)}}`,
  );
}
