import { beforeAll, describe, expect, it } from "vitest";
import type { EtatRessources } from "../enregistrements/ressources";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import { affecterBibliotheque, creerBibliotheque, definirPrixProjet } from "./bibliotheques";
import { etatAvec } from "./exemples";
import { definirPrixBibliotheque } from "./prixBibliotheque";
import {
  appliquerCompletion,
  deviseDuProjet,
  originePrixProjet,
  prixAncien,
  type PrixComplete,
} from "./prixProjet";

let noyau: FonctionsNoyau;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
});

const T0 = "2026-03-01T09:00:00.000Z";

/** Library A (default, XOF) prices r at 5 000 and s at 200; library B (EUR) prices r at 7. */
function etatDeuxBibliotheques(): EtatRessources {
  let etat = etatAvec([{ id: "r" }, { id: "s" }, { id: "u" }]);
  etat = definirPrixBibliotheque(etat, "A", { r: "5000", s: "200" }, T0, "tarif");
  etat = creerBibliotheque(etat, "B", { devise: "EUR", nom: "Paris" });
  return definirPrixBibliotheque(etat, "B", { r: "7" }, T0);
}

describe("a project's prices", () => {
  it.each<[string, (etat: EtatRessources) => EtatRessources, string, unknown]>([
    ["the default library for a project without entry", (e) => e, "r", "5000"],
    [
      "a project price of 0 over a library price",
      (e) => definirPrixProjet(e, "P", "r", "0"),
      "r",
      "0",
    ],
    [
      "only project prices when assigned none",
      (e) => affecterBibliotheque(e, "P", null),
      "r",
      undefined,
    ],
    ["the assigned library", (e) => affecterBibliotheque(e, "P", "B"), "r", "7"],
    ["no price in the library", (e) => e, "u", undefined],
  ])("resolves %s as the core does", (_cas, preparer, ressource, attendu) => {
    const etat = preparer(etatDeuxBibliotheques());
    const origine = originePrixProjet(etat, "P", ressource);
    expect(origine?.valeur).toBe(attendu);
    const duNoyau = noyau.prixPourProjet(etat, "P", ressource);
    if (!duNoyau.ok) throw new Error(duNoyau.erreur.message);
    expect(origine ?? null).toEqual(duNoyau.resultat);
  });

  it("names the currency rule: the library's, else the project's, else the company's", () => {
    let etat = etatDeuxBibliotheques();
    expect(deviseDuProjet(etat, "P", "GNF", "XAF")).toEqual({
      devise: "XOF",
      regle: "bibliotheque",
    });
    etat = affecterBibliotheque(etat, "P", null);
    expect(deviseDuProjet(etat, "P", "GNF", "XAF")).toEqual({ devise: "GNF", regle: "projet" });
    expect(deviseDuProjet(etat, "P", "", "XAF")).toEqual({ devise: "XAF", regle: "entreprise" });
  });

  it("calls a library price old past 180 days to the millisecond", () => {
    const entree = { valeur: "1", majLe: "2025-09-02T00:00:00.000Z" };
    const seuil = Date.parse(entree.majLe) + 15_552_000_000;
    expect(prixAncien(entree, new Date(seuil))).toBe(false);
    expect(prixAncien(entree, new Date(seuil + 1))).toBe(true);
  });
});

describe("completion", () => {
  const completes: PrixComplete[] = [
    { ressourceId: "u", valeur: "12500", source: "reference" },
    { ressourceId: "s", valeur: "210", source: "saisie" },
  ];

  it("writes the library prices with each source and the time, or the project prices", () => {
    const etat = etatDeuxBibliotheques();
    const bibliotheque = appliquerCompletion(etat, "P", "bibliotheque", completes, "2026-04-01");
    expect(bibliotheque.bibliotheques.A?.prix.u).toEqual({
      valeur: "12500",
      majLe: "2026-04-01",
      source: "reference",
    });
    expect(bibliotheque.bibliotheques.A?.prix.s).toMatchObject({ valeur: "210", source: "saisie" });
    expect(bibliotheque.surcharges).toEqual({});
    const projet = appliquerCompletion(etat, "P", "projet", completes, "2026-04-01");
    expect(projet.surcharges).toEqual({ P: { u: "12500", s: "210" } });
    expect(projet.bibliotheques).toBe(etat.bibliotheques);
  });

  it("never writes a followed library, nor a project without library", () => {
    let etat = etatDeuxBibliotheques();
    const A = etat.bibliotheques.A;
    if (!A) throw new Error("A");
    const suivie = { ...A, origine: { type: "korvane", mode: "suivie", periode: "2026" } as const };
    etat = { ...etat, bibliotheques: { ...etat.bibliotheques, A: suivie } };
    expect(appliquerCompletion(etat, "P", "bibliotheque", completes, "t")).toBe(etat);
    expect(definirPrixBibliotheque(etat, "A", { u: "1" }, "t")).toBe(etat);
    const sansBibliotheque = affecterBibliotheque(etatDeuxBibliotheques(), "P", null);
    expect(appliquerCompletion(sansBibliotheque, "P", "bibliotheque", completes, "t")).toBe(
      sansBibliotheque,
    );
  });
});
