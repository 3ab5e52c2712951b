// Loads the core under Node (tests and benchmarks): the binary is read from disk because the
// module's own loader would try to fetch a file path.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { fonctionsNoyau, type FonctionsNoyau } from "./fonctions";
import { Noyau, type ModuleNoyau } from "./liaison";

type ChargeurNode = (options: { wasmBinary: Uint8Array }) => Promise<ModuleNoyau>;

export async function chargerNoyauNode(): Promise<{ noyau: Noyau; fonctions: FonctionsNoyau }> {
  // from the module's own path (a text): under jsdom, URL objects are not Node's
  const dossier = `${join(dirname(fileURLToPath(import.meta.url)), "noyau")}/`;
  const charger = createRequire(import.meta.url)(
    `${dossier}korvane-noyau-node.cjs`,
  ) as ChargeurNode;
  const module = await charger({ wasmBinary: readFileSync(`${dossier}korvane-noyau-node.wasm`) });
  const noyau = new Noyau(module);
  return { noyau, fonctions: fonctionsNoyau(noyau) };
}
