// Reading workbooks: the core in WebAssembly under Node against exceljs on the same files in
// the same run (alternating rounds, processor times), the native reading of the same files
// (Google Benchmark program of core/bench), the core's inflater against zlib, the memory the
// 20,000-row workbook takes, and the refusal of a 50 MB zip bomb.
//   cd interface && node valeurs/bench/documents.mjs [BANC_NATIF]
// BANC_NATIF defaults to ../build/bench/core/bench/korvane-bench-documents; the CLI of the same
// build gives the native memory figure.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import ExcelJS from "exceljs";
import { chargeurSources, chronometrer, mediane } from "../../bench/mesure.mjs";

const TOURS = 5;
const racine = fileURLToPath(new URL("../../", import.meta.url));
const bancNatif =
  process.argv[2] ?? join(racine, "../build/bench/core/bench/korvane-bench-documents");

const dossier = mkdtempSync(join(tmpdir(), "korvane-bench-documents-"));
execFileSync("/usr/bin/python3", [
  join(racine, "../core/tests/documents/fixtures.py"),
  dossier,
  "--banc",
]);
const echantillons = ["readxl/extdata", "openxlsx/extdata"].flatMap((d) => {
  const chemin = `/usr/lib/R/site-library/${d}`;
  return readdirSync(chemin)
    .filter((f) => f.endsWith(".xlsx"))
    .map((f) => join(chemin, f));
});
const fichiers = [...echantillons, join(dossier, "tableau.xlsx")];

// Native figures, from Google Benchmark's JSON report (processor time per reading).
const rapportNatif = join(dossier, "natif.json");
execFileSync(
  bancNatif,
  [`--benchmark_out=${rapportNatif}`, "--benchmark_out_format=json", ...fichiers],
  { stdio: ["ignore", "inherit", "inherit"] },
);
const natif = new Map(
  JSON.parse(readFileSync(rapportNatif, "utf8")).benchmarks.map((b) => [
    b.name.split("/min_time:")[0],
    b.cpu_time / 1e9,
  ]),
);

const serveur = await chargeurSources();
const { chargerNoyauNode } = await serveur.ssrLoadModule("/valeurs/chargement.node.ts");
const { noyau } = await chargerNoyauNode();
await serveur.close();

// exceljs's reading, with every cell's text visited as the wizard would.
async function exceljs(octets) {
  const debut = process.cpuUsage();
  const classeur = new ExcelJS.Workbook();
  await classeur.xlsx.load(octets);
  let cellules = 0;
  classeur.eachSheet((feuille) =>
    feuille.eachRow((ligne) => ligne.eachCell(() => (cellules += 1))),
  );
  const duree = process.cpuUsage(debut);
  return (duree.user + duree.system) / 1e6;
}

const lignes = [];
for (const fichier of fichiers) {
  const octets = new Uint8Array(readFileSync(fichier));
  const porte = [];
  const coeur = [];
  const reference = [];
  for (let tour = 0; tour < TOURS; tour++) {
    porte.push(chronometrer(() => noyau.appelerOctetsTexte("lireDocument", octets)).secondes);
    coeur.push(chronometrer(() => noyau.appelerOctets("lireDocument", octets)).secondes);
    reference.push(await exceljs(octets));
  }
  const ratios = coeur.map((t, i) => reference[i] / t);
  lignes.push({
    nom: fichier.split("/").slice(-1)[0],
    porte: mediane(porte),
    wasm: mediane(coeur),
    excel: mediane(reference),
    ratio: mediane(ratios),
    pire: Math.min(...ratios),
    natif: natif.get(`lire/${fichier}`),
    inflate: natif.get(`beast/${fichier}`) / natif.get(`zlib/${fichier}`),
  });
}

const ms = (s) => `${(s * 1000).toFixed(1)} ms`;
// "Wasm" is the whole call from JavaScript, the answer read into objects as the wizard gets it;
// "porte" the door's call alone (bytes copied in, the reading, its answer's text copied out),
// which is what the native figure measures.
console.log(
  "fichier | Wasm | exceljs | exceljs/Wasm (médiane, pire) | porte Wasm | natif | porte Wasm/natif | inflate Beast/zlib",
);
for (const l of lignes) {
  console.log(
    `${l.nom} | ${ms(l.wasm)} | ${ms(l.excel)} | ${l.ratio.toFixed(1)}× (${l.pire.toFixed(1)}×) | ` +
      `${ms(l.porte)} | ${ms(l.natif)} | ${(l.porte / l.natif).toFixed(2)} | ${l.inflate.toFixed(2)}`,
  );
}

// Memory of the 20,000 × 20 workbook: the module's memory after the reading (it never shrinks,
// so this is its peak) and the native program's maximum resident size.
const tableau = new Uint8Array(readFileSync(join(dossier, "tableau.xlsx")));
const avant = noyau.tailleMemoire();
noyau.appelerOctets("lireDocument", tableau);
console.log(
  `mémoire WebAssembly après lecture du tableau : ${(noyau.tailleMemoire() / 2 ** 20).toFixed(0)} Mio (avant : ${(avant / 2 ** 20).toFixed(0)} Mio)`,
);
const mesureNative = spawnSync(
  "/usr/bin/time",
  ["-f", "%M", join(dirname(bancNatif), "../../cli/korvane-cli"), "lire"],
  { input: readFileSync(join(dossier, "tableau.xlsx")), stdio: ["pipe", "ignore", "pipe"] },
);
const residentKo = Number(mesureNative.stderr.toString().trim().split("\n").pop());
console.log(
  `mémoire native (korvane-cli lire, résident maximal) : ${(residentKo / 1024).toFixed(0)} Mio`,
);

// The 50 MB zip bomb, refused before anything is unpacked.
const bombe = new Uint8Array(readFileSync(join(dossier, "bombe.xlsx")));
const refus = [];
let reponse;
for (let tour = 0; tour < TOURS; tour++) {
  const mesure = chronometrer(() => noyau.appelerOctets("lireDocument", bombe));
  refus.push(mesure.secondes);
  reponse = mesure.resultat;
}
console.log(
  `bombe de ${(bombe.length / 1e6).toFixed(0)} Mo : ${reponse.ok ? "LUE" : reponse.erreur.code} en ${ms(mediane(refus))} (pire ${ms(Math.max(...refus))})`,
);
rmSync(dossier, { recursive: true, force: true });
