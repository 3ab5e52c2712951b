// The core's project sessions under Node, for the tests and benchmarks of the WebAssembly build:
// the module's session exports called with texts, as the door is.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import type { ModuleNoyau } from "../noyau/korvane-noyau.mjs";

type ChargeurNode = (options: { wasmBinary: Uint8Array }) => Promise<ModuleNoyau>;

const encodeur = new TextEncoder();

export interface SessionsNoyau {
  /** Door-style answer: `{ok, resultat: {session}}`. */
  ouvrir(entree: string): string;
  figures(session: number): string;
  appliquer(session: number, patch: string): string;
  /** simulerHausse over open sessions: `{sessions: [N…], regles}`. */
  simuler(entree: string): string;
  fermer(session: number): void;
}

export async function chargerSessionsNode(): Promise<SessionsNoyau> {
  const dossier = fileURLToPath(new URL("../noyau/", import.meta.url));
  const charger = createRequire(import.meta.url)(
    `${dossier}korvane-noyau-node.cjs`,
  ) as ChargeurNode;
  const module = await charger({ wasmBinary: readFileSync(`${dossier}korvane-noyau-node.wasm`) });

  const avecTexte = <T>(texte: string, action: (adresse: number) => T): T => {
    const octets = encodeur.encode(texte);
    const adresse = module._malloc(octets.length + 1);
    if (adresse === 0) throw new Error("mémoire insuffisante");
    module.HEAPU8.set(octets, adresse);
    module.HEAPU8[adresse + octets.length] = 0;
    try {
      return action(adresse);
    } finally {
      module._free(adresse);
    }
  };
  const lire = (adresse: number): string => {
    if (adresse === 0) throw new Error("mémoire insuffisante");
    const texte = module.UTF8ToString(adresse);
    module._korvane_liberer(adresse);
    return texte;
  };
  return {
    ouvrir: (entree) => avecTexte(entree, (p) => lire(module._korvane_session_ouvrir(p))),
    figures: (session) => lire(module._korvane_session_figures(session)),
    appliquer: (session, patch) =>
      avecTexte(patch, (p) => lire(module._korvane_session_appliquer(session, p))),
    simuler: (entree) => avecTexte(entree, (p) => lire(module._korvane_session_simuler(p))),
    fermer: (session) => {
      module._korvane_session_fermer(session);
    },
  };
}
