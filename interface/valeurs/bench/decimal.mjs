// The decimal mix ((a + b) × c ÷ a − b added to a total, 40 digits, half-up) in WebAssembly
// against decimal.js (precision 40, ROUND_HALF_UP) in one run, on the same operands. Prints the
// time per round of each, the ratio, and checks that both totals agree.
//   cd interface && node valeurs/bench/decimal.mjs [MODULE]
// MODULE defaults to ../build/bench-wasm/core/bench/wasm/korvane-bench-decimal.cjs.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import Decimal from "decimal.js";
import { mediane } from "../../bench/mesure.mjs";

const OPERANDES = 1024;
const TOURS = 200_000;
const MESURES = 5;

const racine = fileURLToPath(new URL("../../../", import.meta.url));
const chemin = resolve(
  process.argv[2] ?? join(racine, "build/bench-wasm/core/bench/wasm/korvane-bench-decimal.cjs"),
);

// Full-precision operands between 1 and 10^8, generated deterministically (mulberry32).
function operandes() {
  let etat = 20250701;
  const alea = () => {
    etat = (etat + 0x6d2b79f5) >>> 0;
    let t = Math.imul(etat ^ (etat >>> 15), etat | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const chiffre = () => String(Math.floor(alea() * 10));
  return Array.from({ length: OPERANDES }, () => {
    let chiffres = String(1 + Math.floor(alea() * 9));
    while (chiffres.length < 40) chiffres += chiffre();
    const entiers = 1 + Math.floor(alea() * 8);
    return `${chiffres.slice(0, entiers)}.${chiffres.slice(entiers)}`.replace(/0+$/, "");
  });
}

// Wall time, and processor time (process.cpuUsage), which other loads on a shared machine
// disturb far less.
function mesurer(action) {
  const temps = [];
  const processeur = [];
  let resultat;
  for (let i = 0; i < MESURES; i++) {
    const debut = process.hrtime.bigint();
    const debutProcesseur = process.cpuUsage();
    resultat = action();
    const { user, system } = process.cpuUsage(debutProcesseur);
    temps.push(Number(process.hrtime.bigint() - debut) / TOURS);
    processeur.push(((user + system) * 1000) / TOURS);
  }
  return { ns: mediane(temps), nsProcesseur: mediane(processeur), resultat };
}

const textes = operandes();

const chargerBanc = createRequire(import.meta.url)(chemin);
const module = await chargerBanc({ wasmBinary: readFileSync(chemin.replace(/\.cjs$/, ".wasm")) });
const entree = textes.join("\n");
const taille = module.lengthBytesUTF8(entree) + 1;
const adresse = module._malloc(taille);
module.stringToUTF8(entree, adresse, taille);
module._banc_preparer(adresse);
module._free(adresse);
const wasm = mesurer(() => module.UTF8ToString(module._banc_melange(TOURS)));

const D = Decimal.clone({ precision: 40, rounding: Decimal.ROUND_HALF_UP });
const valeurs = textes.map((t) => new D(t));
const js = mesurer(() => {
  let total = new D(0);
  for (let i = 0; i < TOURS; i++) {
    const a = valeurs[i % OPERANDES];
    const b = valeurs[(i * 7 + 3) % OPERANDES];
    const c = valeurs[(i * 13 + 5) % OPERANDES];
    total = total.plus(a.plus(b).times(c).div(a).minus(b));
  }
  return total.toFixed();
});

const ns = (valeur) => valeur.toFixed(0).padStart(6);
console.log(`mélange décimal, ${TOURS} tours de 5 opérations, médiane de ${MESURES} mesures :`);
console.log("               temps écoulé   temps processeur");
console.log(`  WebAssembly  ${ns(wasm.ns)} ns/tour   ${ns(wasm.nsProcesseur)} ns/tour`);
console.log(`  decimal.js   ${ns(js.ns)} ns/tour   ${ns(js.nsProcesseur)} ns/tour`);
console.log(
  `  rapport decimal.js / WebAssembly : ${(js.ns / wasm.ns).toFixed(2)} écoulé, ` +
    `${(js.nsProcesseur / wasm.nsProcesseur).toFixed(2)} processeur (cible ≥ 10)`,
);
if (wasm.resultat !== js.resultat) {
  console.error(`totaux différents : ${wasm.resultat} contre ${js.resultat}`);
  process.exit(1);
}
