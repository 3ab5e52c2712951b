// Print layout of the bill of quantities, in Debian's Chromium on a production build: the
// printable document of the 5,000-item reference project drawn and laid out on the page, then
// paginated by Chromium's printing into an A4 PDF, each against the project's own calculProjet
// timed on the same page in the same run (alternating rounds).
//   cd interface && node pricing/dqe/bench/impression.mjs
/* global window */
import { performance } from "node:perf_hooks";
import { mediane } from "../../../bench/mesure.mjs";
import { avecBanc } from "../../../bench/chromium.mjs";

const TOURS = 7;

/** Pages of a PDF written by Chromium: its page objects. */
const nombrePages = (pdf) =>
  pdf.toString("latin1").match(/\/Type\s*\/Page(?![a-z])/gu)?.length ?? 0;

async function mesurer(page) {
  await page.waitForFunction(() => window.bancImpression !== undefined, null, {
    timeout: 180_000,
  });
  const tours = { calcul: [], mise: [], pdf: [] };
  let pages = 0;
  for (let n = 0; n <= TOURS; n += 1) {
    const calcul = await page.evaluate(() => window.bancImpression.calcul());
    const mise = await page.evaluate(() => window.bancImpression.mise());
    const debut = performance.now();
    const pdf = await page.pdf({ preferCSSPageSize: true });
    const duree = performance.now() - debut;
    pages = nombrePages(pdf);
    // the first round warms the module, the drawing and the printing up
    if (n === 0) continue;
    tours.calcul.push(calcul);
    tours.mise.push(mise);
    tours.pdf.push(duree);
  }
  return { tours, pages };
}

function ligne(titre, temps, reference) {
  const mediant = mediane(temps);
  const pire = Math.max(...temps);
  const rapports = temps.map((t, i) => t / reference[i]);
  console.log(
    `  ${titre.padEnd(44)} ${mediant.toFixed(0).padStart(6)} ms (pire ${pire.toFixed(0)} ms)` +
      `   rapport au calcul : ${mediane(rapports).toFixed(2)} (pire ${Math.max(...rapports).toFixed(2)})`,
  );
}

await avecBanc("pricing/dqe/bench/impression.html", async (navigateur, adresse) => {
  const page = await navigateur.newPage({ viewport: { width: 1440, height: 900 } });
  page.on("pageerror", (erreur) => {
    console.error(`erreur de la page : ${String(erreur)}`);
  });
  await page.goto(adresse);
  const { tours, pages } = await mesurer(page);
  const ensemble = tours.mise.map((mise, i) => mise + tours.pdf[i]);
  console.log(`projet de référence (5 000 postes), ${String(pages)} pages A4, ${TOURS} tours`);
  ligne("calculProjet (WebAssembly, même page)", tours.calcul, tours.calcul);
  ligne("document dessiné et mis en page", tours.mise, tours.calcul);
  ligne("pagination de l'impression (PDF)", tours.pdf, tours.calcul);
  ligne("mise en page complète (les deux)", ensemble, tours.calcul);
});
