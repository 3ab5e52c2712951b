// Storage benchmark, in Debian's Chromium on the real IndexedDB: the time of one recorded
// take-off edit in a company of 1 project and in one of 100 projects of 5,000 lines each (the
// ratio should stay near 1: an edit costs what its project holds), the time to load the
// 100-project company at start-up in a fresh page, and whether an edit made just before the page
// closes is found at the next start. Each company lives in its own browser context; their edits
// are measured in alternating rounds so that the machine's load weighs on both alike.
//   cd interface && node store/bench/stockage.mjs
/* global window */
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { createServer } from "vite";
import { mediane } from "../mesure.mjs";

const TOURS = 8;
const EDITIONS_PAR_TOUR = 5;
const racine = fileURLToPath(new URL("../../", import.meta.url));

const serveur = await createServer({
  root: racine,
  logLevel: "error",
  server: { host: "127.0.0.1", port: 0 },
});
await serveur.listen();
const adresse = `${serveur.resolvedUrls.local[0]}bench/stockage/stockage.html`;
const navigateur = await chromium.launch({
  executablePath: process.env.KORVANE_CHROMIUM ?? "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
});

async function ouvrir(contexte) {
  const page = await contexte.newPage();
  await page.goto(adresse);
  await page.waitForFunction(() => window.bancStockage !== undefined);
  return page;
}

try {
  const entreprises = [];
  for (const projets of [1, 100]) {
    const contexte = await navigateur.newContext();
    const page = await ouvrir(contexte);
    await page.evaluate((n) => window.bancStockage.preparer(n), projets);
    await page.evaluate((n) => window.bancStockage.mesurerEditions(n), EDITIONS_PAR_TOUR);
    entreprises.push({ projets, contexte, page, durees: [] });
  }
  for (let tour = 0; tour < TOURS; tour += 1) {
    for (const entreprise of entreprises) {
      const durees = await entreprise.page.evaluate(
        (n) => window.bancStockage.mesurerEditions(n),
        EDITIONS_PAR_TOUR,
      );
      entreprise.durees.push(...durees);
    }
  }
  const [un, cent] = entreprises.map(({ durees }) => ({
    page: mediane(durees.map((duree) => duree.page)),
    confirmee: mediane(durees.map((duree) => duree.confirmee)),
  }));

  await entreprises[1].page.close();
  const fraiche = await ouvrir(entreprises[1].contexte);
  const chargement = await fraiche.evaluate(() => window.bancStockage.mesurerChargement());

  const ecrite = await entreprises[0].page.evaluate(() => window.bancStockage.editerSansAttendre());
  await entreprises[0].page.close({ runBeforeUnload: true });
  const suivante = await ouvrir(entreprises[0].contexte);
  const relue = await suivante.evaluate(() => window.bancStockage.relire());

  for (const [mesure, libelle] of [
    ["page", "sur le fil de la page"],
    ["confirmee", "jusqu'à l'écriture confirmée"],
  ]) {
    console.log(`édition du métré ${libelle} (médianes) :`);
    console.log(`  entreprise de 1 affaire      : ${un[mesure].toFixed(2)} ms`);
    console.log(`  entreprise de 100 affaires   : ${cent[mesure].toFixed(2)} ms`);
    console.log(`  rapport 100 / 1              : ${(cent[mesure] / un[mesure]).toFixed(2)}`);
  }
  console.log(
    `chargement au démarrage, 100 × 5 000 lignes : ${chargement.ms.toFixed(0)} ms (${chargement.projets} métrés)`,
  );
  const retrouvee = relue === ecrite;
  console.log(
    `édition faite juste avant la fermeture      : ${retrouvee ? "retrouvée" : `perdue (${String(relue)} au lieu de ${ecrite})`}`,
  );
  if (!retrouvee) process.exitCode = 1;
} finally {
  await navigateur.close();
  await serveur.close();
}
