// The user's AI provider configuration. Local storage keeps it without its key under
// `korvane.ia.config`; in the desktop host the whole record, key included, lives in the
// platform's secret store and is read once, on first need; in a browser the key stays in memory
// for the running page. Storage and host failures are ignored: the in-memory values stay as set.
import { createStore, type StoreApi } from "zustand/vanilla";
import { pontHote, type PontHote } from "./hote";
import { stockage, type Stockage } from "../store/stockage";

export type Fournisseur = "gemini" | "anthropic" | "openai";

export interface ConfigurationIa {
  readonly fournisseur: Fournisseur;
  readonly modele: string;
  readonly cle: string;
  /** Base address of an OpenAI-compatible provider. */
  readonly baseUrl: string;
}

export interface EtatConfigurationIa extends ConfigurationIa {
  /** True once the configuration has been read from where it is kept. */
  readonly charge: boolean;
}

export const CLE_STOCKAGE_IA = "korvane.ia.config";
export const MODELE_PAR_DEFAUT = "gemini-3.8-flash";
export const BASE_URL_PAR_DEFAUT = "https://api.openai.com/v1";

const FOURNISSEURS: readonly string[] = ["gemini", "anthropic", "openai"];

function texteNonVide(valeur: unknown): string | undefined {
  const texte = typeof valeur === "string" ? valeur.trim() : "";
  return texte === "" ? undefined : texte;
}

/** A configuration from anything read back: each field kept when valid, else its default. */
export function normaliserConfigurationIa(valeur: unknown): ConfigurationIa {
  const champs =
    typeof valeur === "object" && valeur !== null ? (valeur as Record<string, unknown>) : {};
  const fournisseur = champs.fournisseur;
  return {
    fournisseur:
      typeof fournisseur === "string" && FOURNISSEURS.includes(fournisseur)
        ? (fournisseur as Fournisseur)
        : "gemini",
    modele: texteNonVide(champs.modele) ?? MODELE_PAR_DEFAUT,
    cle: typeof champs.cle === "string" ? champs.cle : "",
    baseUrl: texteNonVide(champs.baseUrl) ?? BASE_URL_PAR_DEFAUT,
  };
}

function lireJson(texte: string | null): unknown {
  try {
    return texte === null ? undefined : (JSON.parse(texte) as unknown);
  } catch {
    return undefined;
  }
}

function enregistrement({ fournisseur, modele, cle, baseUrl }: ConfigurationIa): ConfigurationIa {
  return { fournisseur, modele, cle, baseUrl };
}

export interface DependancesConfigurationIa {
  readonly pont: PontHote | null;
  readonly stockage: Pick<Stockage, "lire" | "ecrire">;
}

export function creerConfigurationIa({ pont, stockage: local }: DependancesConfigurationIa) {
  const depuisStockage = (): ConfigurationIa => {
    try {
      return normaliserConfigurationIa(lireJson(local.lire(CLE_STOCKAGE_IA)));
    } catch {
      return normaliserConfigurationIa(undefined);
    }
  };
  const store: StoreApi<EtatConfigurationIa> = createStore<EtatConfigurationIa>(() => ({
    ...depuisStockage(),
    charge: pont === null,
  }));
  let lecture: Promise<void> | null = null;
  let modifiee = false;

  /** Replaces the given fields and keeps the result; settles once it is stored. */
  async function modifier(champs: Partial<ConfigurationIa>): Promise<void> {
    modifiee = true;
    const suivante = enregistrement({ ...store.getState(), ...champs });
    store.setState(suivante);
    if (pont !== null) {
      const ecriture =
        suivante.cle === ""
          ? pont.appeler("ia_effacer")
          : pont.appeler("ia_ecrire", { config: JSON.stringify(suivante) });
      await ecriture.catch(() => undefined);
    }
    try {
      local.ecrire(CLE_STOCKAGE_IA, JSON.stringify({ ...suivante, cle: "" }));
    } catch {
      // the configuration stays in memory
    }
  }

  return {
    store,
    modifier,

    /** Forgets the API key. */
    effacerCle: () => modifier({ cle: "" }),

    /** Takes the saved configuration again (start-up calls it once the storage is loaded). */
    relireStockage(): void {
      store.setState(depuisStockage());
    },

    /** In the host, reads the secret store once; every call waits for that read. Never rejects. */
    charger(): Promise<void> {
      if (pont === null) return Promise.resolve();
      lecture ??= pont.appeler("ia_lire").then(
        (valeur) => {
          // A change made meanwhile is newer than what the read found.
          if (!modifiee && typeof valeur === "string") {
            const lue = lireJson(valeur);
            if (lue !== undefined) store.setState(normaliserConfigurationIa(lue));
          }
          store.setState({ charge: true });
        },
        () => {
          store.setState({ charge: true });
        },
      );
      return lecture;
    },
  };
}

/** The application's AI configuration. */
export const configurationIa = creerConfigurationIa({ pont: pontHote(), stockage });
