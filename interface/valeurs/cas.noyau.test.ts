// The core's tables of cases, run against the WebAssembly build: both builds answer alike.
import { readdirSync, readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { beforeAll, describe, expect, it } from "vitest";
import { chargerNoyauNode } from "./chargement.node";
import type { Noyau } from "./liaison";

interface Cas {
  fonction: string;
  entree: unknown;
  attendu: unknown;
}

const dossierCas = fileURLToPath(new URL("../../core/tests/cas/", import.meta.url));
const tables = readdirSync(dossierCas)
  .filter((fichier) => fichier.endsWith(".json"))
  .map((fichier) => ({
    table: fichier,
    cas: JSON.parse(readFileSync(dossierCas + fichier, "utf8")) as Cas[],
  }));

let noyau: Noyau;
beforeAll(async () => {
  ({ noyau } = await chargerNoyauNode());
});

describe.each(tables)("$table", ({ cas }) => {
  it.each(cas)("$fonction $entree", ({ fonction, entree, attendu }) => {
    expect(noyau.appeler(fonction, entree)).toEqual(attendu);
  });
});
