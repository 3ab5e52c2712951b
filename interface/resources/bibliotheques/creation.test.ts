import { describe, expect, it } from "vitest";
import type { EtatRessources } from "../../enregistrements/ressources";
import { Stockage } from "../../store/stockage";
import { compteur, etatAvec } from "../exemples";
import { definirPrixBibliotheque } from "../prixBibliotheque";
import { creerStoreRessources } from "../ressources";
import { creerDepuisDepart, dupliquerEnEntreprise, type DemandeBibliotheque } from "./creation";

const MAINTENANT = "2026-12-17T08:00:00.000Z";

/** Library A (Abidjan, XOF, one price), followed from a published library. */
function depart(): EtatRessources {
  const etat = definirPrixBibliotheque(
    etatAvec([{ id: "r", designation: "ciment  CPJ 45 (Tonne)" }]),
    "A",
    { r: "95000" },
    "2026-01-02T00:00:00.000Z",
  );
  const a = etat.bibliotheques.A;
  if (!a) throw new Error("A");
  return {
    ...etat,
    bibliotheques: {
      A: { ...a, zone: "Abidjan", origine: { type: "korvane", mode: "suivie", periode: "2026" } },
    },
  };
}

const demande = (champs: Partial<DemandeBibliotheque>): DemandeBibliotheque => ({
  depart: "vide",
  nom: "",
  zone: "",
  devise: "EUR",
  periode: "2027",
  source: null,
  ...champs,
});

const creer = (etat: EtatRessources, champs: Partial<DemandeBibliotheque>) =>
  creerDepuisDepart(
    etat,
    demande(champs),
    "N",
    { nomParDefaut: "Nouvelle bibliothèque" },
    { nouvelId: compteur(), maintenant: MAINTENANT },
  );

describe("new library from its starting point", () => {
  it("makes an empty library in the chosen currency, named by default, neither default nor active", () => {
    const etat = creer(depart(), { nom: "  ", zone: " Bouaké " });
    expect(etat.bibliotheques.N).toEqual({
      id: "N",
      nom: "Nouvelle bibliothèque",
      zone: "Bouaké",
      devise: "EUR",
      periode: "2027",
      prix: {},
      origine: { type: "entreprise" },
    });
    expect(etat.ordreBibliotheques).toEqual(["A", "N"]);
    expect(etat.bibliothequeActive).toBe("A");
  });

  it("makes a library to fill from a file as imported, with no file name yet", () => {
    const etat = creer(depart(), { depart: "fichier", nom: "Tarif Sotici" });
    expect(etat.bibliotheques.N).toMatchObject({
      nom: "Tarif Sotici",
      devise: "EUR",
      prix: {},
      origine: { type: "importee", fichier: "", le: MAINTENANT },
    });
    expect(etat.bibliothequeActive).toBe("A");
  });

  it("copies a library's prices and currency as the company's own, keeping its zone unless one is given", () => {
    const copie = creer(depart(), { depart: "copie", nom: "Abidjan 2027", source: "A" });
    expect(copie.bibliotheques.N).toMatchObject({
      nom: "Abidjan 2027",
      zone: "Abidjan",
      devise: "XOF",
      periode: "2027",
      origine: { type: "entreprise" },
      prix: { r: { valeur: "95000" } },
    });
    expect(
      creer(depart(), { depart: "copie", zone: "Yamoussoukro", source: "A" }).bibliotheques.N?.zone,
    ).toBe("Yamoussoukro");
    const sansSource = depart();
    expect(creer(sansSource, { depart: "copie", source: "inconnue" })).toBe(sansSource);
  });

  it("fills a new XOF library from the base catalogue, named after it, and makes it active", () => {
    const etat = creer(depart(), { depart: "korvane", devise: "EUR" });
    const nouvelle = etat.bibliotheques.N;
    expect(nouvelle).toMatchObject({
      nom: "Veravidide VO — Abidjan",
      zone: "Abidjan",
      devise: "XOF",
      origine: { type: "entreprise" },
    });
    // the existing resource is matched by designation: 44 added, 45 prices in the new library
    expect(etat.ordreRessources).toHaveLength(45);
    expect(Object.keys(nouvelle?.prix ?? {})).toHaveLength(45);
    expect(etat.ordreOuvrages).toHaveLength(13);
    expect(etat.bibliothequeActive).toBe("N");
    // the followed library is left as it was
    expect(etat.bibliotheques.A?.prix).toEqual(depart().bibliotheques.A?.prix);
    expect(
      creer(depart(), { depart: "korvane", nom: "Base", zone: "Bouaké" }).bibliotheques.N,
    ).toMatchObject({ nom: "Base", zone: "Bouaké" });
  });

  it("creates the base catalogue library in one undo step", () => {
    const store = creerStoreRessources({
      stockage: new Stockage(),
      nouvelId: compteur("s"),
      maintenant: () => MAINTENANT,
      nomBibliotheque: () => "Principale",
    });
    const avant = store.getState().etat;
    store.getState().appliquer((etat) => creer(etat, { depart: "korvane" }));
    expect(store.getState().etat.ordreRessources).toHaveLength(45);
    store.getState().annuler();
    expect(store.getState().etat).toBe(avant);
  });

  it("duplicates as the company's own library, right after the source", () => {
    const etat = dupliquerEnEntreprise(depart(), "A", "C", "Abidjan (copie)");
    expect(etat.ordreBibliotheques).toEqual(["A", "C"]);
    expect(etat.bibliotheques.C).toMatchObject({
      nom: "Abidjan (copie)",
      origine: { type: "entreprise" },
      prix: { r: { valeur: "95000" } },
    });
    expect(dupliquerEnEntreprise(etat, "inconnue", "D", "x")).toBe(etat);
  });
});
