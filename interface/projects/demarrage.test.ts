// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { PARAMETRES_DEFAUT } from "../enregistrements/parametres";
import type { EtatRessources } from "../enregistrements/ressources";
import type { Affaire } from "../enregistrements/affaire";
import {
  demarrageMasque,
  etapesDemarrage,
  masquerDemarrage,
  type SituationEntreprise,
} from "./demarrage";

const BIBLIOTHEQUE = { id: "b", nom: "", zone: "", devise: "XOF", periode: "", prix: {} };
const RESSOURCES_VIDES = {
  ressources: {},
  ordreRessources: [],
  bibliotheques: { b: BIBLIOTHEQUE },
  ordreBibliotheques: ["b"],
  ouvrages: {},
  ordreOuvrages: [],
  bibliothequeActive: "b",
  affectations: {},
  surcharges: {},
} as unknown as EtatRessources;

const debut: SituationEntreprise = {
  role: "chiffreur",
  entreprise: PARAMETRES_DEFAUT.entreprise,
  affaires: [],
  ressources: RESSOURCES_VIDES,
  membres: undefined,
};

const faites = (situation: Partial<SituationEntreprise>) =>
  etapesDemarrage({ ...debut, ...situation })
    .filter((e) => e.faite)
    .map((e) => e.etape);

describe("getting-started steps", () => {
  it("are four for an estimator and five for an admin, none done at first", () => {
    expect(etapesDemarrage(debut).map((e) => e.etape)).toEqual([
      "entreprise",
      "affaire",
      "catalogue",
      "remise",
    ]);
    expect(etapesDemarrage({ ...debut, role: "admin" })).toHaveLength(5);
    expect(faites({ role: "admin", membres: 1 })).toEqual([]);
  });

  it.each([
    [{ nom: "BTP Plateau", adresse: "", identifiants: {} }, []],
    [{ nom: "BTP Plateau", adresse: "Abidjan", identifiants: {} }, ["entreprise"]],
    [{ nom: "BTP Plateau", adresse: "", identifiants: { rccm: " " } }, []],
    [{ nom: "BTP Plateau", adresse: "", identifiants: { rccm: "CI-ABJ-01" } }, ["entreprise"]],
    [{ nom: " ", adresse: "Abidjan", identifiants: {} }, []],
  ])("company %o", (identite, attendues) => {
    expect(faites({ entreprise: { ...debut.entreprise, ...identite } })).toEqual(attendues);
  });

  it("counts projects, submitted tenders, prices and members", () => {
    const affaire = (statut: Affaire["statut"]) => ({ statut }) as Affaire;
    expect(faites({ affaires: [affaire("brouillon")] })).toEqual(["affaire"]);
    expect(faites({ affaires: [affaire("brouillon"), affaire("perdue")] })).toEqual([
      "affaire",
      "remise",
    ]);
    const avecPrix = {
      ...RESSOURCES_VIDES,
      ordreRessources: ["r"],
      bibliotheques: {
        b: { ...BIBLIOTHEQUE, prix: { r: { valeur: "1", majLe: "" } } },
      },
    } as unknown as EtatRessources;
    expect(faites({ ressources: avecPrix })).toEqual(["catalogue"]);
    expect(faites({ ressources: { ...avecPrix, ordreRessources: [] } })).toEqual([]);
    expect(faites({ role: "admin", membres: 2 })).toEqual(["equipe"]);
  });

  it("is hidden per company", () => {
    masquerDemarrage("org-1");
    expect([demarrageMasque("org-1"), demarrageMasque("org-2")]).toEqual([true, false]);
  });
});
