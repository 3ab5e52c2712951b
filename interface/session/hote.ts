// The desktop host's command bridge. The page runs inside the host exactly when the host's
// bridge object `korvanePont` is in its global scope (the host defines it in its top frame only);
// in a plain browser there is none.

/** The six commands the host answers; it refuses any other name. */
export type CommandeHote =
  "jeton_lire" | "jeton_ecrire" | "jeton_effacer" | "ia_lire" | "ia_ecrire" | "ia_effacer";

export interface PontHote {
  /** The command's JSON result; rejects with the host's error text. */
  readonly appeler: (
    commande: CommandeHote,
    args?: Readonly<Record<string, string>>,
  ) => Promise<unknown>;
}

interface GestionnaireMessages {
  postMessage(message: unknown): Promise<unknown>;
}

/** The bridge when the page runs in the desktop host, else null. */
export function pontHote(global: unknown = globalThis): PontHote | null {
  const gestionnaire = (global as { korvanePont?: unknown }).korvanePont as
    Partial<GestionnaireMessages> | undefined;
  if (typeof gestionnaire?.postMessage !== "function") return null;
  const bridge = gestionnaire as GestionnaireMessages;
  return {
    appeler: async (commande, args = {}) => bridge.postMessage({ commande, arguments: args }),
  };
}
