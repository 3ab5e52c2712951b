// The edit path: a project session's answer to one edit against a whole calculProjet of the same
// project, in the same run, natively (the Google Benchmark program of core/bench) and in
// WebAssembly under Node. The reference project (5,000 items) with 500 items sharing one
// resource; three edits, each alternating two patches on one open session so that every answer
// follows a real change: one take-off dimension (target ≥ 50×), the shared resource's price
// (target ≥ 10×) and K (every item; reported). Prints the median and the worst of the rounds
// and the ratios (processor times).
//   cd interface && node valeurs/bench/sessionProjet.mjs [--tours=N] [BANC_NATIF]
// BANC_NATIF defaults to ../build/bench/core/bench/korvane-bench-session_projet.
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
const TOURS = Number(options.get("tours") ?? 21);
const TOURS_COMPLETS = 5;
const racine = fileURLToPath(new URL("../../", import.meta.url));
const bancNatif =
  process.argv.slice(2).find((a) => !a.startsWith("--")) ??
  join(racine, "../build/bench/core/bench/korvane-bench-session_projet");

const serveur = await chargeurSources();
const { projetReference } = await serveur.ssrLoadModule("/valeurs/bench/projetReference.ts");
const { chargerNoyauNode } = await serveur.ssrLoadModule("/valeurs/chargement.node.ts");
await serveur.close();

// 500 items whose own composition holds the shared resource.
const PARTAGEE = "rPartagee";
const projet = projetReference(1);
projet.ressources.ressources[PARTAGEE] = { id: PARTAGEE, unite: "u", nature: "materiau" };
projet.ressources.bibliotheques.b.prix[PARTAGEE] = {
  valeur: "1000",
  majLe: "2025-01-01T08:00:00.000Z",
};
let partages = 0;
for (const poste of Object.values(projet.prix.postes)) {
  if (partages < 500 && Array.isArray(poste.composition)) {
    poste.composition.push({ id: "partagee", ressourceId: PARTAGEE, quantite: "1.5", perte: "" });
    partages++;
  }
}
const editions = [
  {
    nom: "dimension",
    cible: 50,
    patchs: ["12.5", "13.5"].map((v) => ({ metre: { noeuds: { "p0-l0": { longueur: v } } } })),
  },
  {
    nom: "prix",
    cible: 10,
    patchs: ["1100", "1000"].map((v) => ({
      ressources: { bibliotheques: { b: { prix: { [PARTAGEE]: { valeur: v } } } } },
    })),
  },
  {
    nom: "k",
    patchs: ["11", "10"].map((v) => ({ prix: { k: { fraisChantier: v } } })),
  },
];
const texte = JSON.stringify(projet);

const dossier = mkdtempSync(join(tmpdir(), "korvane-bench-"));
const fichierProjet = join(dossier, "projet.json");
const fichierEditions = join(dossier, "editions.json");
writeFileSync(fichierProjet, texte);
writeFileSync(fichierEditions, JSON.stringify(editions));
console.log("=== natif");
execFileSync(bancNatif, ["--benchmark_repetitions=5", fichierProjet, fichierEditions], {
  stdio: "inherit",
});
rmSync(dossier, { recursive: true, force: true });

console.log("=== WebAssembly sous Node");
const { noyau } = await chargerNoyauNode();
const porte = [];
const complet = [];
for (let tour = 0; tour < TOURS_COMPLETS; tour++) {
  porte.push(chronometrer(() => noyau.appelerTexte("calculProjet", texte)).secondes);
  complet.push(chronometrer(() => noyau.appeler("calculProjet", projet)).secondes);
}
const ms = (s) => `${(s * 1000).toFixed(2)} ms`;
console.log(
  `calculProjet : porte ${ms(mediane(porte))} (pire ${ms(Math.max(...porte))}), appel JS complet ${ms(mediane(complet))}`,
);
for (const edition of editions) {
  const ouverture = JSON.parse(noyau.ouvrirSession(texte));
  if (!ouverture.ok) throw new Error(JSON.stringify(ouverture.erreur));
  const session = ouverture.resultat.session;
  const temps = [];
  for (let tour = 0; tour < TOURS; tour++) {
    // The whole call from JavaScript: the patch into text, the answer read.
    const { secondes, resultat } = chronometrer(() =>
      JSON.parse(noyau.appliquerSession(session, JSON.stringify(edition.patchs[tour % 2]))),
    );
    if (!resultat.ok) throw new Error(JSON.stringify(resultat.erreur));
    temps.push(secondes);
  }
  noyau.fermerSession(session);
  const median = mediane(temps);
  const pire = Math.max(...temps);
  const reference = mediane(complet);
  const cible =
    edition.cible === undefined
      ? ""
      : ` ; cible ≥ ${edition.cible} : ${reference / pire >= edition.cible ? "atteinte" : "manquée"}`;
  console.log(
    `session, ${edition.nom} : médiane ${ms(median)}, pire ${ms(pire)} ; rapport calculProjet / session ${(reference / median).toFixed(1)} (pire ${(reference / pire).toFixed(1)})${cible}`,
  );
}
