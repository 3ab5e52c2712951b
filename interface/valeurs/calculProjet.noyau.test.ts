// The native build and the WebAssembly build give byte-identical figures for the reference
// projects: the native side through korvane-cli, the WebAssembly side through the door.
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { beforeAll, describe, expect, it } from "vitest";
import { projetReference } from "./bench/projetReference";
import { chargerNoyauNode } from "./chargement.node";
import type { Noyau } from "./liaison";

const cli =
  process.env.KORVANE_CLI ??
  fileURLToPath(new URL("../../build/native/cli/korvane-cli", import.meta.url));

/** Offset of the first differing character, or -1 when the texts are equal. */
function premierEcart(a: string, b: string): number {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; i++) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : n;
}

let noyau: Noyau;
beforeAll(async () => {
  ({ noyau } = await chargerNoyauNode());
});

describe("calculProjet natif et WebAssembly", () => {
  it.each([1, 10])(
    "donnent les mêmes octets pour le projet de référence %i×",
    (echelle) => {
      const entree = JSON.stringify(projetReference(echelle));
      const natif = execFileSync(cli, ["projet"], {
        input: entree,
        encoding: "utf8",
        maxBuffer: 1 << 30,
      }).trimEnd();
      const wasm = noyau.appelerTexte("calculProjet", entree);
      expect(wasm.length).toBeGreaterThan(1000);
      expect(premierEcart(wasm, `{"ok":true,"resultat":${natif}}`)).toBe(-1);
    },
    600_000,
  );
});
