// The service's side of the document exchange: its answers read, and a document's address.
import { ErreurService, type ClientService } from "../session/service";
import { separerCle } from "./liaisons";

export interface DocumentService {
  readonly type: string;
  readonly cle: string;
  readonly version: number;
  readonly contenu: unknown;
}

export interface ReponseDocuments {
  readonly horodatage: string;
  readonly documents: readonly DocumentService[];
}

/** A `GET /documents` page; anything else is an internal error of the service. `suite`: more
 * pages follow from the page's marker. */
function lireDocuments(reponse: unknown): ReponseDocuments & { readonly suite: boolean } {
  const corps = reponse as Partial<ReponseDocuments & { suite: unknown }> | undefined;
  if (typeof corps?.horodatage !== "string" || !Array.isArray(corps.documents)) {
    throw new ErreurService("interne");
  }
  return { horodatage: corps.horodatage, documents: corps.documents, suite: corps.suite === true };
}

/** Every document of the company written after `depuis` (all of them without it): the service
 * answers in pages, followed from marker to marker. A document met twice (written again between
 * two pages) keeps its later version. */
export async function chargerDocuments(
  client: ClientService,
  organisation: string,
  depuis?: string,
): Promise<ReponseDocuments> {
  const documents = new Map<string, DocumentService>();
  let horodatage = depuis;
  for (;;) {
    const chemin =
      horodatage === undefined
        ? "/documents"
        : `/documents?depuis=${encodeURIComponent(horodatage)}`;
    const page = lireDocuments(await client.appeler("GET", chemin, { organisation }));
    for (const document of page.documents) {
      const cle = `${document.type}\u0000${document.cle}`;
      documents.delete(cle);
      documents.set(cle, document);
    }
    horodatage = page.horodatage;
    if (!page.suite) return { horodatage, documents: [...documents.values()] };
  }
}

/** The service's current document carried by a 409, when there is one. */
export function documentDuConflit(
  corps: unknown,
): { version: number; contenu: unknown } | undefined {
  const document = (corps as { document?: { version?: unknown; contenu?: unknown } } | undefined)
    ?.document;
  if (typeof document?.version !== "number") return undefined;
  return { version: document.version, contenu: document.contenu ?? null };
}

export function cheminDocument(composite: string): string {
  const { type, cle } = separerCle(composite);
  return `/documents/${encodeURIComponent(type)}/${encodeURIComponent(cle)}`;
}
