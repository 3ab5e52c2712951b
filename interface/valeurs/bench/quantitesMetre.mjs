// The take-off calculation (calculMetre: quantitesMetre, checks and recent units) on generated
// trees of 5,000 and 50,000 lines, natively (the Google Benchmark program of core/bench) and in
// WebAssembly under Node, in one run. Prints each time, the WebAssembly / native ratio, the
// 50k / 5k ratio, and the share of the JavaScript call spent crossing the boundary: turning the
// tree into text, copying it in, copying the answer out and reading it.
//   cd interface && node valeurs/bench/quantitesMetre.mjs [BANC_NATIF]
// BANC_NATIF defaults to ../build/bench/core/bench/korvane-bench-quantites_metre.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chargeurSources, chronometrer, mediane } from "../../bench/mesure.mjs";

const TOURS = 7;
const racine = fileURLToPath(new URL("../../", import.meta.url));
const bancNatif =
  process.argv[2] ?? join(racine, "../build/bench/core/bench/korvane-bench-quantites_metre");

const serveur = await chargeurSources();
const { metreGenere } = await serveur.ssrLoadModule("/takeoff/exemples.ts");

// The generated take-off measures every line by count × length × width; a quarter of the lines
// here use a formula instead and a fifth are deductions, as in a real take-off.
function arbreVarie(lots) {
  const arbre = metreGenere(lots, 50, 10);
  let rang = 0;
  for (const noeud of Object.values(arbre.noeuds)) {
    if (noeud.type !== "ligne") continue;
    rang += 1;
    if (rang % 4 === 0) noeud.formule = `2*(${noeud.longueur}+1,20)*2,80`;
    if (rang % 5 === 0) noeud.deduction = true;
  }
  return { arbre, lignes: rang };
}

const dossier = mkdtempSync(join(tmpdir(), "korvane-bench-metre-"));
const arbres = [10, 100].map((lots) => {
  const { arbre, lignes } = arbreVarie(lots);
  const fichier = join(dossier, `metre-${lignes}.json`);
  writeFileSync(fichier, JSON.stringify(arbre));
  return { lignes, fichier, objet: arbre };
});

// Native figures, from Google Benchmark's JSON report.
const rapportNatif = join(dossier, "natif.json");
execFileSync(
  bancNatif,
  [
    `--benchmark_out=${rapportNatif}`,
    "--benchmark_out_format=json",
    ...arbres.map((a) => a.fichier),
  ],
  { stdio: ["ignore", "ignore", "inherit"] },
);
const natif = new Map(
  JSON.parse(readFileSync(rapportNatif, "utf8")).benchmarks.map((b) => [b.name, b.cpu_time / 1000]),
);
rmSync(dossier, { recursive: true, force: true });

// The typed facade's own crossing, and through it the core's share of a call.
const { chargerNoyauNode } = await serveur.ssrLoadModule("/valeurs/chargement.node.ts");
await serveur.close();
const { noyau } = await chargerNoyauNode();

// One call of the facade, step by step: text of the tree, crossing (copy in, the core, copy
// out), reading of the answer; then the core alone on the same text.
function appelDecompose(objet) {
  const texte = chronometrer(() => JSON.stringify(objet));
  const traversee = chronometrer(() => noyau.appelerTexte("calculMetre", texte.resultat));
  const lecture = chronometrer(() => JSON.parse(traversee.resultat));
  if (!lecture.resultat.ok) throw new Error(traversee.resultat.slice(0, 500));
  const seul = noyau.mesurerNoyau("calculMetre", texte.resultat, chronometrer);
  if (!seul) throw new Error("mémoire insuffisante");
  return {
    noyau: seul.secondes,
    frontiere: texte.secondes + traversee.secondes - seul.secondes + lecture.secondes,
  };
}

const lignes = arbres.map((arbre) => {
  const tours = Array.from({ length: TOURS }, () => appelDecompose(arbre.objet));
  const etape = (nom) => mediane(tours.map((t) => t[nom]));
  const noyau = etape("noyau");
  const frontiere = etape("frontiere");
  const nom = (mesure) => `${mesure}/${arbre.fichier}`;
  return {
    lignes: arbre.lignes,
    natifQuantites: natif.get(nom("quantitesMetre")),
    natif: natif.get(nom("calculMetre")),
    jsonNatif: natif.get(nom("json")) / natif.get(nom("calculMetre")),
    wasm: noyau,
    complet: noyau + frontiere,
    frontiere,
  };
});

const ms = (secondes) => `${(secondes * 1000).toFixed(1)} ms`;
const pourcent = (part) => `${(part * 100).toFixed(1)} %`;
console.log(
  "lignes | quantitesMetre natif | appel natif | appel WebAssembly | Wasm/natif | appel JS complet | part de la frontière (JS) | part JSON dans l'appel natif",
);
for (const l of lignes) {
  console.log(
    [
      l.lignes,
      ms(l.natifQuantites),
      ms(l.natif),
      ms(l.wasm),
      (l.wasm / l.natif).toFixed(2),
      ms(l.complet),
      pourcent(l.frontiere / l.complet),
      pourcent(l.jsonNatif),
    ].join(" | "),
  );
}
const [petit, grand] = lignes;
const rapport = (mesure) => (grand[mesure] / petit[mesure]).toFixed(2);
console.log(
  `rapport ${grand.lignes}/${petit.lignes} lignes (linéaire : ${grand.lignes / petit.lignes}) : quantitesMetre natif ${rapport("natifQuantites")}, appel natif ${rapport("natif")}, WebAssembly ${rapport("wasm")}, appel JS complet ${rapport("complet")}`,
);
