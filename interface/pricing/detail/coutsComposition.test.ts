import { beforeAll, expect, it } from "vitest";
import type { EtatRessources, LigneComposition } from "../../enregistrements/ressources";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { coutCompositionProjet } from "./coutsComposition";

let noyau: FonctionsNoyau;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
});

const bibliotheque = (id: string, prix: Record<string, string>) => ({
  id,
  nom: id,
  zone: "",
  devise: "XOF",
  periode: "2026",
  prix: Object.fromEntries(
    Object.entries(prix).map(([ressource, valeur]) => [ressource, { valeur, majLe: "2026-01-01" }]),
  ),
});

const ETAT: EtatRessources = {
  ressources: {
    ciment: {
      id: "ciment",
      code: "MAT-001",
      designation: "Ciment",
      unite: "t",
      nature: "materiau",
    },
    macon: { id: "macon", code: "MO-001", designation: "Maçon", unite: "h", nature: "main_oeuvre" },
    grue: { id: "grue", code: "MTL-001", designation: "Grue", unite: "j", nature: "materiel" },
  },
  ordreRessources: ["ciment", "macon", "grue"],
  // the project uses the second library, not the default one
  bibliotheques: {
    defaut: bibliotheque("defaut", { ciment: "9", macon: "9", grue: "9" }),
    projet: bibliotheque("projet", { ciment: "1000", macon: "500" }),
  },
  ordreBibliotheques: ["defaut", "projet"],
  ouvrages: {},
  ordreOuvrages: [],
  bibliothequeActive: "defaut",
  affectations: { a1: "projet" },
  surcharges: { a1: { macon: "600" } },
};

const LIGNES: LigneComposition[] = [
  { id: "l1", ressourceId: "ciment", quantite: "2", perte: "5" },
  { id: "l2", ressourceId: "macon", quantite: "0.5", perte: "" },
  { id: "l3", ressourceId: "grue", quantite: "1", perte: "" },
  { id: "l4", ressourceId: null, quantite: "1", perte: "" },
];

it.each([
  // the project's own price for the mason, the project library's for the cement, none for the crane
  ["no mark-up", { materiaux: "0", chargesSociales: "0" }, "1000", "600", "2400", /^87\.5$/],
  // materials +10 %, labour +20 %: 2 × 1.05 × 1100 + 0.5 × 720
  [
    "mark-ups",
    { materiaux: "10", chargesSociales: "20" },
    "1100",
    "720",
    "2670",
    /^86\.516853932584/,
  ],
])("costs the lines at the project's prices with %s", (_cas, majorations, ciment, macon, total) => {
  const cout = coutCompositionProjet(noyau, LIGNES, ETAT, "a1", majorations);
  expect(cout.prix).toMatchObject({ ciment, macon, grue: null });
  expect(cout.origines).toEqual({ ciment: "bibliotheque", macon: "projet" });
  expect(cout.resultat?.total).toBe(total);
  expect(cout.resultat?.lignesEnErreur).toBe(2);
  expect(cout.resultat?.lignes.map((ligne) => ligne.ok)).toEqual([true, true, false, false]);
});
