// The price increase simulation: N reference projects (50 by default, half in study, half
// frozen) in one `simulerHausse` call against N separate `calculProjet` calls, natively (the
// Google Benchmark program of core/bench) and in WebAssembly under Node (M projects, 10 by
// default: the module's memory holds at most 2 GiB), each measured in the same run. Prints the
// processor times and the ratio simulation / calculProjet calls; then the same simulation over
// two open project sessions (in study and frozen, each named N/2 times, nothing shared between
// rows), which reuses each session's figures: median and worst of the rounds, against the
// calculProjet calls' median (target ≥ 5×).
//   cd interface && node valeurs/bench/simulationHausse.mjs [--projets=N] [--projets-wasm=M]
//        [--projets-json=J] [--echelle=E] [--tours=T] [--sans-natif] [BANC_NATIF]
// BANC_NATIF defaults to ../build/bench/core/bench/korvane-bench-simulation_hausse; E is the
// reference project's scale (1 by default); J, the projects of the one call on parsed JSON in
// WebAssembly, defaults to M capped at 10 (the module's memory); --sans-natif skips the native
// program.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chargeurSources, chronometrer, mediane } from "../../bench/mesure.mjs";

const options = new Map(
  process.argv
    .slice(2)
    .filter((a) => a.startsWith("--"))
    .map((a) => a.slice(2).split("=")),
);
const nombre = Number(options.get("projets") ?? 50);
const nombreWasm = Number(options.get("projets-wasm") ?? 10);
const nombreJson = Number(options.get("projets-json") ?? Math.min(nombreWasm, 10));
const sansNatif = options.has("sans-natif");
const echelle = Number(options.get("echelle") ?? 1);
const tours = Number(options.get("tours") ?? 3);
const racine = fileURLToPath(new URL("../../", import.meta.url));
const bancNatif =
  process.argv.slice(2).find((a) => !a.startsWith("--")) ??
  join(racine, "../build/bench/core/bench/korvane-bench-simulation_hausse");

const serveur = await chargeurSources();
const { projetReference } = await serveur.ssrLoadModule("/valeurs/bench/projetReference.ts");
const { chargerNoyauNode } = await serveur.ssrLoadModule("/valeurs/chargement.node.ts");
const reference = projetReference(echelle);

if (!sansNatif) {
  const dossier = mkdtempSync(join(tmpdir(), "korvane-bench-"));
  const fichier = join(dossier, "projet.json");
  writeFileSync(fichier, JSON.stringify(reference));
  console.log(`=== natif, ${nombre} projets`);
  execFileSync(bancNatif, [`--projets=${nombre}`, `--benchmark_repetitions=${tours}`, fichier], {
    stdio: "inherit",
  });
  rmSync(dossier, { recursive: true, force: true });
}

const { noyau } = await chargerNoyauNode();
await serveur.close();
const reponse = (texte) => {
  const lue = JSON.parse(texte);
  if (!lue.ok) throw new Error(JSON.stringify(lue.erreur));
  return lue.resultat;
};
const fige = {
  ...reference,
  affaire: { ...reference.affaire, statut: "execution" },
  prix: reponse(noyau.appelerTexte("figer", JSON.stringify(reference))),
};
const modeles = [reference, fige];
const textesProjets = modeles.map((m) => JSON.stringify(m));
const regles = [
  { id: "r1", nature: "materiau", mot: "1", pourcent: "12" },
  { id: "r2", nature: "materiau", mot: "", pourcent: "8" },
  { id: "r3", nature: "toutes", mot: "", pourcent: "3" },
];
const simulation = JSON.stringify({
  projets: Array.from({ length: nombreJson }, (_, i) => {
    const m = modeles[i % 2];
    return { affaire: { ...m.affaire, id: `bench-${i}` }, metre: m.metre, prix: m.prix };
  }),
  ressources: reference.ressources,
  parametres: reference.parametres,
  regles,
});
const calculsSepares = (nombreProjets) =>
  chronometrer(() => {
    for (let i = 0; i < nombreProjets; i++) {
      reponse(noyau.appelerTexte("calculProjet", textesProjets[i % 2]));
    }
  });
console.log(`=== WebAssembly, ${nombreJson} projets en JSON, ${nombreWasm} sur les sessions`);
const appelUnique = chronometrer(() => reponse(noyau.appelerTexte("simulerHausse", simulation)));
const appelsJson = calculsSepares(nombreJson);
const s = (secondes) => `${secondes.toFixed(2)} s`;
console.log(
  `simulerHausse (1 appel, ${appelUnique.resultat.length} lignes) : ${s(appelUnique.secondes)}`,
);
console.log(`calculProjet (${nombreJson} appels) : ${s(appelsJson.secondes)}`);
console.log(`rapport : ${(appelUnique.secondes / appelsJson.secondes).toFixed(2)}`);

const ouvertes = textesProjets.map((texte) => reponse(noyau.ouvrirSession(texte)).session);
const simulationSessions = JSON.stringify({
  sessions: Array.from({ length: nombreWasm }, (_, i) => ouvertes[i % 2]),
  regles,
});
const calculs = [];
const surSessions = [];
for (let tour = 0; tour < tours; tour++) {
  surSessions.push(chronometrer(() => reponse(noyau.simulerSessions(simulationSessions))).secondes);
  calculs.push(calculsSepares(nombreWasm).secondes);
}
const calculsMedian = mediane(calculs);
const median = mediane(surSessions);
const pire = Math.max(...surSessions);
console.log(
  `simulation sur les sessions (${tours} tours) : médiane ${s(median)}, pire ${s(pire)} ; ` +
    `calculProjet (${nombreWasm} appels, médiane) ${s(calculsMedian)} ; rapport ` +
    `${(calculsMedian / median).toFixed(1)} (pire ${(calculsMedian / pire).toFixed(1)}) ; ` +
    `cible ≥ 5 : ${calculsMedian / pire >= 5 ? "atteinte" : "manquée"}`,
);
for (const session of ouvertes) noyau.fermerSession(session);
