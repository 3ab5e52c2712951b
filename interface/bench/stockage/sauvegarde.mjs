// Save benchmark, under Node against the real service (SQLite): the time from one take-off edit
// to the end of its save, in a company of 1 project and in one of 100 projects of 5,000 lines
// each. Fingerprints are remembered for each document's content, so a save canonicalises only
// the edited take-off and the ratio should stay near 1; the reference is what fingerprinting
// the whole 100-project company would cost at every save without that memory. The two
// companies are measured in alternating rounds so that the machine's load weighs on both alike.
//   cd interface && node store/bench/sauvegarde.mjs
import { chargeurSources, mediane } from "../mesure.mjs";

const TOURS = 8;
const SAUVEGARDES_PAR_TOUR = 5;

const vite = await chargeurSources();
const { lancerService } = await vite.ssrLoadModule("/e2e/environnement.ts");
const banc = await vite.ssrLoadModule("/bench/stockage/sauvegarde.ts");
const service = await lancerService();
const entreprises = [];

try {
  // the large company first: its preparation holds the thread for seconds, which would leave a
  // running engine's poll on a connection the service has closed meanwhile
  for (const projets of [100, 1]) {
    const entreprise = await banc.preparerEntreprise(service.adresse, projets);
    for (let n = 0; n < SAUVEGARDES_PAR_TOUR; n += 1) await entreprise.mesurerSauvegarde();
    entreprises.push({ entreprise, durees: [] });
  }
  for (let tour = 0; tour < TOURS; tour += 1) {
    for (const { entreprise, durees } of entreprises) {
      for (let n = 0; n < SAUVEGARDES_PAR_TOUR; n += 1) {
        durees.push(await entreprise.mesurerSauvegarde());
      }
    }
  }
  const [cent, un] = entreprises.map(({ durees }) => mediane(durees));
  const sansMemoire = banc.empreintesSansMemoire(entreprises[0].entreprise);
  console.log("sauvegarde d'une édition du métré, jusqu'à la réponse du service (médianes) :");
  console.log(`  entreprise de 1 affaire        : ${un.toFixed(2)} ms`);
  console.log(`  entreprise de 100 affaires     : ${cent.toFixed(2)} ms`);
  console.log(`  rapport 100 / 1                : ${(cent / un).toFixed(2)}`);
  console.log(
    `empreintes des 100 affaires sans mémoire : ${sansMemoire.toFixed(0)} ms par sauvegarde`,
  );
} finally {
  for (const { entreprise } of entreprises) await entreprise.arreter();
  await service.arreter();
  await vite.close();
}
