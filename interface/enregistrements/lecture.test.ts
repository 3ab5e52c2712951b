import { describe, expect, it } from "vitest";
import { affaireEnregistree } from "../projects/exemples";
import { construire, ligne, lot, poste } from "../takeoff/exemples";
import { lireAffaire } from "./affaire";
import { lireCouts } from "./couts";
import type { Lecteur } from "./lecture";
import { lireArbreMetre } from "./metre";
import { lireModeles } from "./modeles";
import { lireParametres, PARAMETRES_DEFAUT } from "./parametres";
import { lirePrixProjet, PRIX_PROJET_VIDE } from "./prix";
import { lireEtatRessources } from "./ressources";
import { DOSSIER_SITUATIONS_VIDE, lireDossierSituations } from "./situations";
import { lireVersions } from "./versions";

function lire<T>(lecteur: Lecteur<T>, valeur: unknown) {
  const problemes: string[] = [];
  const lu = lecteur(valeur, (probleme) => problemes.push(probleme));
  return { lu, problemes };
}

const arbre = construire([lot("l1", {}, [poste("p1", {}, [ligne("g1")])])]);
const affaire = affaireEnregistree("a");
const ressources = {
  ressources: {
    r1: { id: "r1", code: "C", designation: "Ciment", unite: "t", nature: "materiau" },
  },
  ordreRessources: ["r1"],
  bibliotheques: {},
  ordreBibliotheques: [],
  ouvrages: {},
  ordreOuvrages: [],
  bibliothequeActive: null,
  affectations: {},
  surcharges: {},
};
const situation = {
  id: "s1",
  numero: 1,
  date: "2026-05-31",
  statut: "brouillon",
  cumuls: {},
  coefficientRevision: "1",
};
const cout = {
  id: "c1",
  date: "2026-05-02",
  libelle: "Ciment",
  reference: "F-12",
  montant: "1000",
  categorie: "materiau",
  lotId: "racine",
};
const version = {
  id: "v1",
  numero: 1,
  date: "2026-04-02",
  devise: "XOF",
  totalHt: "0",
  lignes: [],
};
const posteModele = { type: "poste", code: "1.1", designation: "Béton", unite: "m3", enfants: [] };
const modele = { id: "m1", nom: "Villa", creeLe: "2026-01-01", racines: [] };

describe("records read at the door", () => {
  it.each([
    [
      "a project of unknown status is dropped",
      lireAffaire,
      { ...affaire, statut: "archivee" },
      undefined,
    ],
    [
      "a project's history that is not a list reads empty; a newer client's field is kept",
      lireAffaire,
      { ...affaire, historique: "brouillon", etiquette: "bleu" },
      { ...affaire, historique: [], etiquette: "bleu" },
    ],
    [
      "a history entry of unknown status is left out",
      lireAffaire,
      {
        ...affaire,
        historique: [
          { statut: "x", date: "d" },
          { statut: "remise", date: "e" },
        ],
      },
      { ...affaire, historique: [{ statut: "remise", date: "e" }] },
    ],
    ["a project without id is dropped", lireAffaire, { ...affaire, id: 3 }, undefined],
    [
      "a node of unknown type leaves the tree and its parent's children",
      lireArbreMetre,
      {
        noeuds: { ...arbre.noeuds, m: { id: "m", parent: "l1", type: "mur" } },
        enfants: { ...arbre.enfants, l1: ["m", "p1"] },
      },
      arbre,
    ],
    [
      "a quantity that is not a text reads blank",
      lireArbreMetre,
      { ...arbre, noeuds: { ...arbre.noeuds, p1: { ...arbre.noeuds.p1, quantiteSaisie: 12 } } },
      { ...arbre, noeuds: { ...arbre.noeuds, p1: { ...arbre.noeuds.p1, quantiteSaisie: "" } } },
    ],
    ["a tree that is not an object is dropped", lireArbreMetre, [], undefined],
    [
      "a pricing record gets the fields it lacks; a cost that is not a text reads blank",
      lirePrixProjet,
      {
        k: {},
        postes: {
          p1: {
            source: "direct",
            ouvrageId: null,
            composition: null,
            empreinteOrigine: null,
            debourse: 5,
            benefice: "",
          },
        },
      },
      {
        ...PRIX_PROJET_VIDE,
        postes: {
          p1: {
            source: "direct",
            ouvrageId: null,
            composition: null,
            empreinteOrigine: null,
            debourse: "",
            benefice: "",
          },
        },
      },
    ],
    [
      "a pricing record with an unreadable freeze is dropped",
      lirePrixProjet,
      { ...PRIX_PROJET_VIDE, gel: "oui" },
      undefined,
    ],
    [
      "settings: an unknown rounding direction reads to the nearest",
      lireParametres,
      { ...PARAMETRES_DEFAUT, arrondi: { pas: "5", sens: "bas" } },
      { ...PARAMETRES_DEFAUT, arrondi: { pas: "5", sens: "proche" } },
    ],
    [
      "resources: a resource of unknown nature leaves the catalogue and its order",
      lireEtatRessources,
      {
        ...ressources,
        ressources: { ...ressources.ressources, r2: { id: "r2", nature: "energie" } },
        ordreRessources: ["r2", "r1", "r1"],
      },
      ressources,
    ],
    [
      "claims: a claim of unknown status is left out, missing settings take the defaults",
      lireDossierSituations,
      { situations: [{ ...situation, statut: "litige" }, situation] },
      { ...DOSSIER_SITUATIONS_VIDE, situations: [situation] },
    ],
    [
      "costs: a cost of unknown category is left out",
      lireCouts,
      [{ ...cout, categorie: "carburant" }, cout],
      [cout],
    ],
    ["costs that are not a list read none", lireCouts, { c1: cout }, []],
    [
      "versions: a version whose number is not a number is left out",
      lireVersions,
      [{ ...version, numero: "2" }, version],
      [version],
    ],
    [
      "templates: an item without unit gets a blank one, a node of unknown type is left out, a nested lot is repaired",
      lireModeles,
      [
        {
          ...modele,
          racines: [
            {
              type: "lot",
              code: "1",
              designation: "Gros œuvre",
              enfants: [{ ...posteModele, unite: undefined }],
            },
            { type: "ouvrage" },
            {
              type: "lot",
              code: "2",
              designation: "Second œuvre",
              enfants: [{ type: "lot", code: "2.1", designation: 5, enfants: [] }],
            },
          ],
        },
      ],
      [
        {
          ...modele,
          racines: [
            {
              type: "lot",
              code: "1",
              designation: "Gros œuvre",
              enfants: [{ ...posteModele, unite: "" }],
            },
            {
              type: "lot",
              code: "2",
              designation: "Second œuvre",
              enfants: [{ type: "lot", code: "2.1", designation: "", enfants: [] }],
            },
          ],
        },
      ],
    ],
  ] as const)("%s", (_cas, lecteur: Lecteur<unknown>, valeur, attendu) => {
    const { lu, problemes } = lire(lecteur, valeur);
    expect(lu).toEqual(attendu);
    expect(problemes).not.toEqual([]);
  });

  it("give back the very object when it holds, and say nothing", () => {
    const valides: [Lecteur<unknown>, unknown][] = [
      [lireAffaire, affaire],
      [lireArbreMetre, arbre],
      [lirePrixProjet, PRIX_PROJET_VIDE],
      [lireParametres, PARAMETRES_DEFAUT],
      [lireEtatRessources, ressources],
      [lireDossierSituations, { ...DOSSIER_SITUATIONS_VIDE, situations: [situation] }],
      [lireCouts, [cout]],
      [lireVersions, [version]],
      [
        lireModeles,
        [
          {
            ...modele,
            racines: [{ type: "lot", code: "1", designation: "", enfants: [posteModele] }],
          },
        ],
      ],
    ];
    for (const [lecteur, valeur] of valides) {
      const { lu, problemes } = lire(lecteur, valeur);
      expect(lu).toBe(valeur);
      expect(problemes).toEqual([]);
    }
  });

  it("name the field and the value in what they report", () => {
    const { problemes } = lire(lireAffaire, { ...affaire, statut: "archivee" });
    expect(problemes).toEqual(['statut : "archivee" illisible']);
  });
});
