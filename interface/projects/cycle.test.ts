import { describe, expect, it } from "vitest";
import { ARBRE_VIDE } from "../enregistrements/metre";
import { creerStoreMetre } from "../takeoff/metre";
import { creerStoreParametres } from "../pricing/parametres";
import { creerStorePrix } from "../pricing/prix";
import { type PrixProjet } from "../enregistrements/prix";
import { creerStoreRessources } from "../resources/ressources";
import { Stockage } from "../store/stockage";
import { creerStoreVersions } from "../pricing/versions";
import { creerStoreAffaires } from "./affaires";
import { type Statut } from "../enregistrements/affaire";
import { creerCycle, type CalculsGel, type ContenuVersion } from "./cycle";
import { valeursAffaire } from "./exemples";

const CONTENU: ContenuVersion = { devise: "XOF", totalHt: "1500000", lignes: [] };
const REFUS = { code: "calcul", message: "K doit être strictement positif" };

function monter(options: { calculs?: "aucun" | "sansDqe" | "echec" } = {}) {
  let tic = 0;
  const maintenant = () => new Date(Date.UTC(2026, 4, 1, 8, 0, tic++)).toISOString();
  let ids = 0;
  const nouvelId = () => `id${++ids}`;
  const stockage = new Stockage();
  const affaires = creerStoreAffaires({ stockage, maintenant, nouvelId: () => "a" });
  const registre = affaires.getState();
  const stores = {
    affaires,
    metre: creerStoreMetre(stockage, registre),
    prix: creerStorePrix(stockage, registre),
    versions: creerStoreVersions(stockage),
    ressources: creerStoreRessources({
      stockage,
      maintenant,
      nouvelId,
      nomBibliotheque: () => "B",
    }),
    parametres: creerStoreParametres(stockage),
  };
  const journal: string[] = [];
  const statut = (id: string) => affaires.getState().affaires[id]?.statut;
  affaires.subscribe((etat, avant) => {
    for (const [id, affaire] of Object.entries(etat.affaires)) {
      if (avant.affaires[id] && avant.affaires[id].statut !== affaire.statut) {
        journal.push(`statut ${affaire.statut}`);
      }
    }
  });
  stores.prix.subscribe((etat, avant) => {
    if (etat.projets !== avant.projets) journal.push(`prix (projet ${String(statut("a"))})`);
  });
  stores.versions.subscribe(() => journal.push("version"));
  const calculs: CalculsGel = {
    figer: (entree, date) => {
      journal.push(`figer (projet ${String(statut(entree.affaire.id))})`);
      if (options.calculs === "echec") return { ok: false, erreur: REFUS };
      const resultat = { ...entree.prix, gel: { date } as PrixProjet["gel"] } as PrixProjet;
      return { ok: true, resultat };
    },
    photographieDqe: (entree) => {
      journal.push(`photographie (gel ${entree.prix.gel ? "présent" : "absent"})`);
      return options.calculs === "sansDqe" ? undefined : CONTENU;
    },
  };
  const cycle = creerCycle({
    ...stores,
    calculs: () => (options.calculs === "aucun" ? undefined : calculs),
    maintenant,
    nouvelId,
  });
  registre.creer(valeursAffaire("Lycée"));
  ids = 0;
  return { ...stores, cycle, journal };
}

describe("running a lifecycle action", () => {
  it("submits in order: freeze while a draft, version from the frozen prices, then the status", () => {
    const montage = monter();
    expect(montage.cycle.executerAction("a", "remettre")).toEqual({ fait: true });
    expect(montage.journal).toEqual([
      "figer (projet brouillon)",
      "prix (projet brouillon)",
      "photographie (gel présent)",
      "version",
      "statut remise",
    ]);
    expect(montage.versions.getState().lire("a")).toEqual([
      { ...CONTENU, id: "id1", numero: 1, date: expect.any(String) as unknown },
    ]);
    expect(montage.prix.getState().peutAnnuler("a")).toBe(false);
    const affaire = montage.affaires.getState().affaires.a;
    expect(affaire?.historique.map((entree) => entree.statut)).toEqual(["brouillon", "remise"]);
    expect(affaire?.historique[1]?.date).toBe(affaire?.modifieLe);
  });

  it("stores no version when the bill of quantities gives none, and still submits", () => {
    const montage = monter({ calculs: "sansDqe" });
    montage.metre.getState().remplacer({ a: ARBRE_VIDE });
    expect(montage.cycle.executerAction("a", "remettre")).toEqual({ fait: true });
    expect(montage.versions.getState().lire("a")).toEqual([]);
    expect(montage.affaires.getState().affaires.a?.statut).toBe("remise");
  });

  it("changes nothing and answers the core's reason when it refuses the freeze", () => {
    const montage = monter({ calculs: "echec" });
    const prix = montage.prix.getState().lire("a");
    expect(montage.cycle.executerAction("a", "remettre")).toEqual({
      fait: false,
      refusGel: "calcul",
    });
    expect(montage.journal).toEqual(["figer (projet brouillon)"]);
    expect(montage.affaires.getState().affaires.a?.statut).toBe("brouillon");
    expect(montage.prix.getState().lire("a")).toEqual(prix);
    expect(montage.versions.getState().lire("a")).toEqual([]);
  });

  it("takes a submitted tender back: status first, then prices released, history emptied", () => {
    const montage = monter();
    montage.cycle.executerAction("a", "remettre");
    montage.journal.length = 0;
    expect(montage.cycle.executerAction("a", "reprendre")).toEqual({ fait: true });
    expect(montage.journal).toEqual(["statut brouillon", "prix (projet brouillon)"]);
    expect(montage.prix.getState().lire("a").gel).toBeUndefined();
    expect(montage.prix.getState().peutAnnuler("a")).toBe(false);
    expect(montage.affaires.getState().affaires.a?.historique.map((e) => e.statut)).toEqual([
      "brouillon",
      "remise",
      "brouillon",
    ]);
  });

  it.each<[string, Statut, string[]]>([
    [
      "reopening a lost tender releases its prices",
      "perdue",
      ["statut brouillon", "prix (projet brouillon)"],
    ],
    ["reopening an abandoned project changes only its status", "abandonnee", ["statut brouillon"]],
  ])("%s", (_cas, depart, attendu) => {
    const montage = monter();
    montage.prix
      .getState()
      .appliquer(
        "a",
        (prix) => ({ ...prix, gel: { date: "x" } as PrixProjet["gel"] }) as PrixProjet,
      );
    montage.affaires.getState().changerStatut("a", depart);
    montage.journal.length = 0;
    expect(montage.cycle.executerAction("a", "rouvrir")).toEqual({ fait: true });
    expect(montage.journal).toEqual(attendu);
  });

  it("does nothing for an action the current status does not offer, or an unknown project", () => {
    const montage = monter();
    expect(montage.cycle.executerAction("a", "gagner")).toEqual({ fait: false });
    expect(montage.cycle.executerAction("inconnue", "abandonner")).toEqual({ fait: false });
    expect(montage.journal).toEqual([]);
  });

  it("does not offer submitting while the freeze cannot be computed", () => {
    const { cycle } = monter({ calculs: "aucun" });
    expect(cycle.transitionsDe("brouillon").map((transition) => transition.action)).toEqual([
      "abandonner",
    ]);
    expect(cycle.executerAction("a", "remettre")).toEqual({ fait: false });
  });
});
