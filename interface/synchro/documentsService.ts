// The service's side of the document exchange: its answers read, and a document's address.
import { ErreurService } from "../session/service";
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

/** A `GET /documents` answer; anything else is an internal error of the service. */
export function lireDocuments(reponse: unknown): ReponseDocuments {
  const corps = reponse as Partial<ReponseDocuments> | undefined;
  if (typeof corps?.horodatage !== "string" || !Array.isArray(corps.documents)) {
    throw new ErreurService("interne");
  }
  return { horodatage: corps.horodatage, documents: corps.documents };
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
