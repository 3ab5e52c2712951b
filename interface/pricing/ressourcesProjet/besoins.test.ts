import { beforeAll, describe, expect, it } from "vitest";
import { definirPrixProjet } from "../../resources/bibliotheques";
import { etatAvec } from "../../resources/exemples";
import { definirPrixBibliotheque } from "../../resources/prixBibliotheque";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { PRIX_PROJET_VIDE } from "../../enregistrements/prix";
import { construire, lot, poste } from "../../takeoff/exemples";
import {
  ecartPourcent,
  lignesRessourcesProjet,
  ressourcesNecessaires,
  type FiltreRessourcesProjet,
} from "./besoins";
import { ecartAffiche } from "./colonnesRessourcesProjet";

let noyau: FonctionsNoyau;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
});

describe("the project's rows", () => {
  // a and b needed, a priced in the library; c has only a project price; d is neither
  let etat = etatAvec(["a", "b", "c", "d"].map((id) => ({ id, designation: `Ressource ${id}` })));
  etat = definirPrixBibliotheque(etat, "A", { a: "10", d: "4" }, "t");
  etat = definirPrixProjet(etat, "P", "c", "7");
  const necessaires = new Set(["a", "b"]);

  it.each<[FiltreRessourcesProjet, string, string[]]>([
    ["besoins", "", ["a", "b", "c"]],
    ["sansPrix", "", ["b"]],
    ["projet", "", ["c"]],
    ["catalogue", "", ["a", "b", "c", "d"]],
    ["catalogue", "RESSOURCE D", ["d"]],
  ])("%s with the search %j lists %j", (filtre, recherche, attendus) => {
    const lignes = lignesRessourcesProjet(etat, "P", necessaires, filtre, recherche);
    expect(lignes.map((r) => r.id)).toEqual(attendus);
  });
});

describe("the gap", () => {
  it.each<[string, string, string | null, string]>([
    ["18000", "20000", "-10,0 %", "ecart-economie"],
    ["21000", "20000", "+5,0 %", "ecart-depassement"],
    ["20000", "20000", "0,0 %", "ecart-nul"],
    ["1", "3", "-66,7 %", "ecart-economie"],
    ["0", "5000", "-100,0 %", "ecart-economie"],
    ["5", "0", null, ""],
  ])("of %s against %s reads %s", (projet, bibliotheque, texte, classe) => {
    const pourcent = ecartPourcent(noyau, projet, bibliotheque);
    if (texte === null) {
      expect(pourcent).toBeNull();
      return;
    }
    const affiche = ecartAffiche(pourcent ?? "", "fr");
    expect({ ...affiche, texte: affiche.texte.replace(/\s/gu, " ") }).toEqual({ texte, classe });
  });
});

describe("old prices", () => {
  it("counts as the core does: needed, without project price, library price past 180 days", () => {
    let etat = etatAvec(["a", "b", "c", "d"].map((id) => ({ id })));
    // a and b old, c recent, d old but not needed; b has a project price
    etat = definirPrixBibliotheque(
      etat,
      "A",
      { a: "1", b: "2", d: "4" },
      "2025-11-01T00:00:00.000Z",
    );
    etat = definirPrixBibliotheque(etat, "A", { c: "3" }, "2026-05-01T00:00:00.000Z");
    etat = definirPrixProjet(etat, "P", "b", "2");
    const lignes = ["a", "b", "c"].map((ressourceId) => ({
      id: `l${ressourceId}`,
      ressourceId,
      quantite: "1",
      perte: "0",
    }));
    etat = {
      ...etat,
      ouvrages: { o: { id: "o", code: "OUV-001", designation: "", unite: "m3", lignes } },
      ordreOuvrages: ["o"],
    };
    const metre = construire([lot("l", {}, [poste("p")])]);
    const prix = {
      ...PRIX_PROJET_VIDE,
      postes: {
        p: {
          source: "ouvrage" as const,
          ouvrageId: "o",
          composition: null,
          empreinteOrigine: null,
          debourse: "",
          benefice: "",
        },
      },
    };
    const necessaires = ressourcesNecessaires(noyau, metre, prix, etat);
    expect([...necessaires].sort()).toEqual(["a", "b", "c"]);
  });
});
