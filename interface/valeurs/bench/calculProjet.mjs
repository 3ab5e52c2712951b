// calculProjet on the reference project at scales 1 and 10, natively (the Google Benchmark
// program of core/bench) and in WebAssembly under Node, in one run. Prints each time, the
// WebAssembly / native ratio, the boundary's share of the call seen from JavaScript (turning the
// records into text, copying them in and out, reading the answer) and the 10× / 1× time ratio.
//   cd interface && node valeurs/bench/calculProjet.mjs [BANC_NATIF]
// BANC_NATIF defaults to ../build/bench/core/bench/korvane-bench-calcul_projet.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chargeurSources, chronometrer, mediane } from "../../bench/mesure.mjs";

const TOURS = 5;
const racine = fileURLToPath(new URL("../../", import.meta.url));
const bancNatif =
  process.argv[2] ?? join(racine, "../build/bench/core/bench/korvane-bench-calcul_projet");

const serveur = await chargeurSources();
const { projetReference } = await serveur.ssrLoadModule("/valeurs/bench/projetReference.ts");
const { chargerNoyauNode } = await serveur.ssrLoadModule("/valeurs/chargement.node.ts");

const dossier = mkdtempSync(join(tmpdir(), "korvane-bench-"));
const echelles = [1, 10];
const projets = echelles.map((echelle) => {
  const texte = JSON.stringify(projetReference(echelle));
  const fichier = join(dossier, `projet-${echelle}x.json`);
  writeFileSync(fichier, texte);
  return { echelle, fichier, texte, objet: JSON.parse(texte) };
});

// Native figures, from Google Benchmark's JSON report.
const rapportNatif = join(dossier, "natif.json");
execFileSync(
  bancNatif,
  [
    `--benchmark_out=${rapportNatif}`,
    "--benchmark_out_format=json",
    ...projets.map((p) => p.fichier),
  ],
  { stdio: ["ignore", "ignore", "inherit"] },
);
const natif = new Map(
  JSON.parse(readFileSync(rapportNatif, "utf8")).benchmarks.map((b) => [
    b.name.split("/min_time:")[0],
    b.cpu_time / 1000,
  ]),
);

const { noyau } = await chargerNoyauNode();

const lignes = [];
for (const projet of projets) {
  const porte = [];
  const complet = [];
  // Alternating rounds, so that the machine's load weighs on both alike.
  for (let tour = 0; tour < TOURS; tour++) {
    porte.push(chronometrer(() => noyau.appelerTexte("calculProjet", projet.texte)).secondes);
    complet.push(chronometrer(() => noyau.appeler("calculProjet", projet.objet)).secondes);
  }
  const tempsNatif = natif.get(`calculProjet/${projet.fichier}`);
  const tempsWasm = mediane(porte);
  const tempsComplet = mediane(complet);
  lignes.push({
    echelle: projet.echelle,
    natif: tempsNatif,
    jsonNatif: natif.get(`json/${projet.fichier}`) / tempsNatif,
    wasm: tempsWasm,
    complet: tempsComplet,
  });
}
await serveur.close();
rmSync(dossier, { recursive: true, force: true });

const s = (secondes) => `${(secondes * 1000).toFixed(0)} ms`;
const pourcent = (part) => `${(part * 100).toFixed(1)} %`;
console.log(
  "échelle | natif | WebAssembly | Wasm/natif | appel JS complet | part de la frontière (JS) | part JSON natif",
);
for (const l of lignes) {
  console.log(
    [
      `${l.echelle}×`,
      s(l.natif),
      s(l.wasm),
      (l.wasm / l.natif).toFixed(2),
      s(l.complet),
      pourcent((l.complet - l.wasm) / l.complet),
      pourcent(l.jsonNatif),
    ].join(" | "),
  );
}
const [un, dix] = lignes;
console.log(
  `rapport 10×/1× : natif ${(dix.natif / un.natif).toFixed(2)}, WebAssembly ${(dix.wasm / un.wasm).toFixed(2)}, appel JS complet ${(dix.complet / un.complet).toFixed(2)}`,
);
