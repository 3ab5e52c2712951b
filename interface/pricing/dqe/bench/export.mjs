// Excel export of the bill of quantities on the 5 000-item reference project against the
// project's own calculProjet, both measured in the same run under Node in alternating rounds.
// The export is what the page's button does once the figures are known: the core's document
// model, the amount in words, the workbook laid out and written to bytes (exceljs loaded once
// beforehand, as after a first export).
//   cd interface && node pricing/dqe/bench/export.mjs
import ExcelJS from "exceljs";
import { chargeurSources, mediane } from "../../../bench/mesure.mjs";

const TOURS = 7;
const CIBLE = 2;

const serveur = await chargeurSources();
const charger = (chemin) => serveur.ssrLoadModule(chemin);
const { projetReference } = await charger("/valeurs/bench/projetReference.ts");
const { chargerNoyauNode } = await charger("/valeurs/chargement.node.ts");
const { remplirClasseurDqe } = await charger("/pricing/dqe/classeur.ts");
const { documentProjet, phraseMontant, enteteDqe } = await charger("/pricing/dqe/document.ts");
const { TABLES } = await charger("/commun/i18n/traduction.ts");
const { PARAMETRES_DEFAUT } = await charger("/enregistrements/parametres.ts");
const i18next = (await import("i18next")).default;

const { noyau, fonctions } = await chargerNoyauNode();
const traduction = i18next.createInstance();
await traduction.init({
  resources: { fr: { translation: TABLES.fr } },
  lng: "fr",
  interpolation: { escapeValue: false },
});
const t = traduction.t.bind(traduction);

const projet = projetReference(1);
const texte = JSON.stringify(projet);

/** Processor time of an action that may wait, in seconds. */
async function mesurer(action) {
  const debut = process.cpuUsage();
  const resultat = await action();
  const duree = process.cpuUsage(debut);
  return { secondes: (duree.user + duree.system) / 1e6, resultat };
}

function calculer() {
  const reponse = noyau.appeler("calculProjet", JSON.parse(texte));
  if (!reponse.ok) throw new Error(reponse.erreur.message);
  return reponse.resultat;
}

const figures = calculer();
const entete = enteteDqe(
  { nom: "Projet de référence", client: "", pays: "CI" },
  PARAMETRES_DEFAUT,
  figures.devise,
  "fr",
  new Date("2026-12-17T00:00:00.000Z"),
);
const libelles = {
  sigle: "DQE",
  titre: t("dqe.export.titres.dqe"),
  projet: t("dqe.export.projet"),
  client: t("dqe.export.client"),
  date: t("dqe.export.date"),
  colonnes: Object.fromEntries(
    ["code", "designation", "unite", "quantite", "pu", "montant"].map((c) => [
      c,
      t(`dqe.export.colonnes.${c}`),
    ]),
  ),
  sousTotal: (lot) => t("dqe.export.sousTotal", { lot }),
  recapitulatif: t("dqe.export.recapitulatif"),
  totalHt: t("dqe.export.totalHt"),
  tva: (taux) => t("dqe.export.tva", { taux }),
  totalTtc: t("dqe.export.totalTtc"),
  mentions: () => "",
};

async function exporter() {
  const document = documentProjet(fonctions, projet.metre, figures);
  if (!document) throw new Error("pas de DQE");
  const phrase = phraseMontant(fonctions, t, document.totalTtc, figures.devise, "fr");
  const classeur = remplirClasseurDqe(new ExcelJS.Workbook(), {
    document,
    entete,
    libelles,
    phrase,
    droiteAGauche: false,
  });
  const octets = await classeur.xlsx.writeBuffer();
  return { lignes: document.lignes.length, octets: octets.byteLength };
}

await exporter();
const calculs = [];
const exports = [];
let taille;
for (let tour = 0; tour < TOURS; tour++) {
  calculs.push((await mesurer(calculer)).secondes);
  const mesure = await mesurer(exporter);
  exports.push(mesure.secondes);
  taille = mesure.resultat;
}
await serveur.close();

const ms = (secondes) => `${(secondes * 1000).toFixed(0)} ms`;
const rapports = exports.map((e, i) => e / calculs[i]);
console.log(
  `${String(figures.dqe.postes)} postes, ${String(taille.lignes)} lignes du DQE, classeur de ${(taille.octets / 1024).toFixed(0)} Kio`,
);
console.log(
  `calculProjet : médiane ${ms(mediane(calculs))}, pire ${ms(Math.max(...calculs))} | export : médiane ${ms(mediane(exports))}, pire ${ms(Math.max(...exports))}`,
);
console.log(
  `rapport export / calculProjet (cible ≤ ${String(CIBLE)}) : médiane ${mediane(rapports).toFixed(2)}, pire ${Math.max(...rapports).toFixed(2)} sur ${String(TOURS)} tours`,
);
