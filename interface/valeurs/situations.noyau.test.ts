// The claims view computes the series against the contract it reads from the project's figures:
// on the won demonstration project, that series is the one the core computes from the records.
import { expect, it } from "vitest";
import { chargerNoyauNode } from "./chargement.node";
import { catalogueDemo, metreDemo } from "../projects/demonstration";
import { etatRessourcesInitial } from "../resources/ressources";
import { PARAMETRES_DEFAUT } from "../enregistrements/parametres";
import type { DossierSituations } from "../enregistrements/situations";
import { noeudsOrdonnes } from "../commun/ordreMetre";
import { marcheDuProjet } from "../execution/situations/marche";
import type { EntreesProjet } from "./chiffrage";

const MAINTENANT = "2026-12-17T00:00:00.000Z";

it("bills the frozen prices of the won demonstration project as the records give them", async () => {
  const { fonctions } = await chargerNoyauNode();
  let n = 0;
  const nouvelId = () => `id${String(++n)}`;
  const depart = etatRessourcesInitial({
    nouvelId,
    maintenant: () => MAINTENANT,
    nomBibliotheque: () => "Principale",
  });
  const catalogue = catalogueDemo(depart, nouvelId, MAINTENANT);
  const { arbre, prix } = metreDemo(catalogue.ouvrages, nouvelId);
  const etude: EntreesProjet = {
    affaire: { id: "demo", statut: "brouillon", devise: "XOF" },
    metre: arbre,
    prix,
    ressources: { ...catalogue.etat, affectations: { demo: catalogue.bibliothequeId } },
    parametres: PARAMETRES_DEFAUT,
  };
  const fige = fonctions.figer(etude, MAINTENANT);
  if (!fige.ok) throw new Error(fige.erreur.message);
  const gagnee: EntreesProjet = {
    ...etude,
    affaire: { ...etude.affaire, statut: "gagnee" },
    prix: fige.resultat,
  };
  const figures = fonctions.calculProjet(gagnee, MAINTENANT);
  if (!figures.ok) throw new Error(figures.erreur.message);
  const ordre = noeudsOrdonnes(arbre);
  const postes = ordre.filter(({ noeud }) => noeud.type === "poste").map(({ noeud }) => noeud.id);
  const dossier: DossierSituations = {
    reglages: { avance: "15", tauxRemboursement: "20", tauxRetenue: "5" },
    formule: { fixe: "0.15", termes: [{ code: "BT01", coefficient: "0.85", base: "100" }] },
    situations: [1, 2, 3].map((numero) => ({
      id: `s${String(numero)}`,
      numero,
      date: `2026-0${String(numero)}-28`,
      statut: numero === 3 ? "brouillon" : "payee",
      cumuls: Object.fromEntries(
        postes.map((id) => [id, { mode: "pourcent" as const, valeur: String(numero * 30) }]),
      ),
      coefficientRevision: "1",
      indices: { BT01: String(100 + numero * 3) },
    })),
  };
  const attendue = fonctions.calculSituations(gagnee, dossier);
  const obtenue = fonctions.serieSituations(marcheDuProjet(ordre, figures.resultat), dossier);
  expect(obtenue).toEqual(attendue);
  expect(obtenue.ok && obtenue.resultat.situations?.map((s) => s.netAPayer)).toHaveLength(3);
});
