// The client of the company's service: JSON in and out, the session token as a bearer header
// when one is held, cookies sent so that a browser session works without a token. Failures come
// back as `ErreurService` with a short code: the body's `code` for a refused call (`interne`
// when it has none), `reseau` when the service does not answer, `interne` for an unreadable
// answer.
import { pontHote } from "./hote";
import type { CacheJeton } from "./jeton";

export class ErreurService extends Error {
  constructor(
    readonly code: string,
    /** HTTP status of a refused call; undefined when the service did not answer. */
    readonly statut?: number,
    /** The request field at fault, when the service names one. */
    readonly champ?: string,
    message?: string,
    /** The refusal's JSON body, for callers that read more than its code. */
    readonly corps?: unknown,
  ) {
    super(message ?? code);
    this.name = "ErreurService";
  }
}

export type Methode = "GET" | "POST" | "PUT" | "DELETE";

/** A request body already written as JSON text, sent as it stands. */
export class CorpsJson {
  constructor(readonly texte: string) {}
}

export interface OptionsAppel {
  /** Written with `JSON.stringify`, unless it is a `CorpsJson`. */
  readonly corps?: unknown;
  /** Sent without token and without cookies. */
  readonly anonyme?: boolean;
  /** The company the call works for: the service refuses it when the session's is another. */
  readonly organisation?: string;
}

export interface ClientService {
  /** The answer's JSON (undefined for 204); rejects with `ErreurService`. */
  readonly appeler: <T>(methode: Methode, chemin: string, options?: OptionsAppel) => Promise<T>;
}

const DELAI_MS = 30_000;

/** The service's base address: the page's own `/api` in a browser; inside the desktop host,
 * whose pages come from its own scheme, the configured service. */
export function adresseService(global: unknown = globalThis): string {
  if (pontHote(global) === null) return "/api";
  return `${import.meta.env.VITE_KORVANE_SERVICE ?? "http://127.0.0.1:8080"}/api`;
}

function champTexte(corps: unknown, nom: string): string | undefined {
  const valeur =
    typeof corps === "object" && corps !== null
      ? (corps as Record<string, unknown>)[nom]
      : undefined;
  return typeof valeur === "string" ? valeur : undefined;
}

function texteDuCorps(corps: unknown): string {
  return corps instanceof CorpsJson ? corps.texte : JSON.stringify(corps);
}

async function lireCorps(reponse: Response): Promise<unknown> {
  const texte = await reponse.text();
  return texte === "" ? undefined : (JSON.parse(texte) as unknown);
}

export interface ConfigurationService {
  readonly base: string;
  readonly jeton: Pick<CacheJeton, "charger" | "courant">;
  readonly fetch?: typeof fetch;
  readonly delaiMs?: number;
}

export function creerClientService(configuration: ConfigurationService): ClientService {
  const envoyer = configuration.fetch ?? ((...args: Parameters<typeof fetch>) => fetch(...args));
  const delaiMs = configuration.delaiMs ?? DELAI_MS;

  const appeler = async <T>(methode: Methode, chemin: string, options: OptionsAppel = {}) => {
    const entetes: Record<string, string> = {};
    if (!options.anonyme) {
      await configuration.jeton.charger();
      const jeton = configuration.jeton.courant();
      if (jeton !== null) entetes.authorization = `Bearer ${jeton}`;
    }
    if (options.corps !== undefined) entetes["content-type"] = "application/json";
    if (options.organisation !== undefined)
      entetes["x-korvane-organisation"] = options.organisation;
    let reponse: Response;
    try {
      reponse = await envoyer(configuration.base + chemin, {
        method: methode,
        headers: entetes,
        credentials: options.anonyme ? "omit" : "include",
        signal: AbortSignal.timeout(delaiMs),
        ...(options.corps === undefined ? {} : { body: texteDuCorps(options.corps) }),
      });
    } catch (erreur) {
      console.error(`${methode} ${chemin} : le service ne répond pas`, erreur);
      throw new ErreurService("reseau");
    }
    let corps: unknown;
    try {
      corps = reponse.status === 204 ? undefined : await lireCorps(reponse);
    } catch (erreur) {
      console.error(`${methode} ${chemin} : réponse illisible`, erreur);
      if (reponse.ok) throw new ErreurService("interne", reponse.status);
    }
    if (reponse.ok) return corps as T;
    throw new ErreurService(
      champTexte(corps, "code") ?? "interne",
      reponse.status,
      champTexte(corps, "champ"),
      champTexte(corps, "message"),
      corps,
    );
  };
  return { appeler };
}
