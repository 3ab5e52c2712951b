import { afterEach, describe, expect, it, vi } from "vitest";
import { creerStoreAffaires } from "../../projects/affaires";
import { creerStoreMetre } from "../../takeoff/metre";
import { creerStoreParametres } from "../../pricing/parametres";
import { PARAMETRES_DEFAUT } from "../../enregistrements/parametres";
import { creerStorePrix } from "../../pricing/prix";
import { creerStoreRessources } from "../../resources/ressources";
import { Stockage } from "../../store/stockage";

const registre = { estModifiable: () => true, toucher: () => undefined };
const dependances = {
  maintenant: () => "2026-03-01T10:00:00.000Z",
  nouvelId: () => "n1",
  nomBibliotheque: () => "Bibliothèque principale",
};
const affaire = (id: string, nom: string) => ({ id, nom, statut: "brouillon" });

const fabriques = {
  affaires: (stockage: Stockage) => creerStoreAffaires({ stockage, ...dependances }),
  metre: (stockage: Stockage) => creerStoreMetre(stockage, registre),
  prix: (stockage: Stockage) => creerStorePrix(stockage, registre),
  parametres: (stockage: Stockage) => creerStoreParametres(stockage),
  ressources: (stockage: Stockage) => creerStoreRessources({ stockage, ...dependances }),
};

/** The store created over a storage holding that text under its key, then loaded. */
function charger(nom: keyof typeof fabriques, texte: string) {
  const stockage = new Stockage();
  stockage.ecrire(`korvane.${nom}.prototype`, texte);
  const store = fabriques[nom](stockage);
  void store.persist.rehydrate();
  return store.getState() as unknown as Record<string, unknown>;
}

const enveloppe = (state: unknown, version = 0) => JSON.stringify({ state, version });

afterEach(() => {
  vi.restoreAllMocks();
});

describe("loading a saved store", () => {
  it.each([
    [
      "the register keeps in its order only ids of named records",
      "affaires",
      enveloppe({
        affaires: { a: affaire("a", "A"), b: affaire("b", "") },
        ordre: ["a", "b", "c", 3],
      }),
      { ordre: ["a"] },
    ],
    [
      "a register whose projects are not a map is ignored",
      "affaires",
      enveloppe({ affaires: [], ordre: [] }),
      { affaires: {}, ordre: [] },
    ],
    [
      "a register whose order is not a list is ignored",
      "affaires",
      enveloppe({ affaires: { a: affaire("a", "A") }, ordre: "a" }),
      { affaires: {}, ordre: [] },
    ],
    [
      "a take-off saved plainly",
      "metre",
      enveloppe({ metres: { a: { noeuds: {}, enfants: { racine: ["x"] } } } }),
      { metres: { a: { noeuds: {}, enfants: { racine: ["x"] } } } },
    ],
    ["a value that is not JSON gives the initial state", "metre", "{metres", { metres: {} }],
    [
      "a pricing record without beneficeLots gets an empty one",
      "prix",
      enveloppe({ projets: { a: { k: { benefice: "8" }, kParNature: {}, postes: {} } } }),
      { projets: { a: { k: { benefice: "8" }, kParNature: {}, beneficeLots: {}, postes: {} } } },
    ],
    [
      "settings: sub-records over their defaults, scalars only when texts",
      "parametres",
      enveloppe({ k: { benefice: "15" }, tva: 19, devise: "EUR", diagnostics: "x" }),
      {
        k: { ...PARAMETRES_DEFAUT.k, benefice: "15" },
        tva: "18",
        devise: "EUR",
        diagnostics: PARAMETRES_DEFAUT.diagnostics,
      },
    ],
    [
      "no saved resources: one empty library of the current year, default and active",
      "ressources",
      enveloppe({}),
      {
        etat: expect.objectContaining({
          bibliotheques: {
            n1: {
              id: "n1",
              nom: "Bibliothèque principale",
              zone: "",
              devise: "XOF",
              periode: "2026",
              prix: {},
            },
          },
          ordreBibliotheques: ["n1"],
          bibliothequeActive: "n1",
        }) as unknown,
      },
    ],
  ] as const)("%s", (_cas, nom, texte, attendu) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(charger(nom, texte)).toMatchObject(attendu);
  });

  it("reads each saved record at the door and says which it dropped or repaired", () => {
    const avertir = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const valide = { ...affaire("a", "A"), client: null, pays: "CI", devise: "XOF" };
    const complete = {
      ...valide,
      dateLimiteRemise: null,
      totalHt: null,
      modifieLe: "2026-03-01",
      historique: [],
    };
    const etat = charger(
      "affaires",
      enveloppe({
        affaires: {
          a: complete,
          b: { ...complete, id: "b", statut: "archivee" },
          c: { ...complete, id: "c", historique: 4 },
        },
        ordre: ["a", "b", "c"],
      }),
    );
    expect(etat).toMatchObject({
      ordre: ["a", "c"],
      affaires: { a: complete, c: { historique: [] } },
    });
    expect(etat.affaires).not.toHaveProperty("b");
    expect(avertir.mock.calls.map(([message]) => String(message))).toEqual([
      'Enregistrement « b » de « korvane.affaires.prototype » écarté : statut : "archivee" illisible',
      "Enregistrement « c » de « korvane.affaires.prototype » réparé : historique : 4 remplacé par []",
    ]);
  });

  it("ignores an envelope of another version and says so on the console", () => {
    const erreur = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const etat = charger("metre", enveloppe({ metres: { a: {} } }, 1));
    expect(etat.metres).toEqual({});
    expect(erreur).toHaveBeenCalled();
  });
});

describe("writing a store", () => {
  it("writes the envelope of the persisted fields only, version 0", () => {
    const stockage = new Stockage();
    const store = creerStoreMetre(stockage, registre);
    const arbre = { noeuds: {}, enfants: { racine: ["x"] } };
    store.getState().appliquer("a", () => arbre);
    expect(JSON.parse(stockage.lire("korvane.metre.prototype") ?? "")).toEqual({
      state: { metres: { a: arbre } },
      version: 0,
    });
  });

  it("writes the settings' ten fields", () => {
    const stockage = new Stockage();
    const store = creerStoreParametres(stockage);
    store.getState().modifier((parametres) => ({ ...parametres, tva: "20" }));
    expect(JSON.parse(stockage.lire("korvane.parametres.prototype") ?? "")).toEqual({
      state: { ...PARAMETRES_DEFAUT, tva: "20" },
      version: 0,
    });
  });
});
