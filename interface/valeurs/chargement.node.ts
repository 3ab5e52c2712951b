// Loads the core under Node (tests and benchmarks): the binary is read from disk because the
// module's own loader would try to fetch a file path.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import { fonctionsNoyau, type FonctionsNoyau } from "./fonctions";
import { Noyau, type ModuleNoyau } from "./liaison";

type ChargeurNode = (options: { wasmBinary: Uint8Array }) => Promise<ModuleNoyau>;

export async function chargerNoyauNode(): Promise<{ noyau: Noyau; fonctions: FonctionsNoyau }> {
  const dossier = fileURLToPath(new URL("./noyau/", import.meta.url));
  const charger = createRequire(import.meta.url)(
    `${dossier}korvane-noyau-node.cjs`,
  ) as ChargeurNode;
  const module = await charger({ wasmBinary: readFileSync(`${dossier}korvane-noyau-node.wasm`) });
  const noyau = new Noyau(module);
  return { noyau, fonctions: fonctionsNoyau(noyau) };
}
