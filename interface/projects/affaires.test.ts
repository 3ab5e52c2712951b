import { describe, expect, it } from "vitest";
import { Stockage } from "../store/stockage";
import { creerStoreAffaires, dateDuStatut, parModification } from "./affaires";

function monter() {
  let tic = 0;
  let ids = 0;
  const affaires = creerStoreAffaires({
    stockage: new Stockage(),
    maintenant: () => new Date(Date.UTC(2026, 0, 1, 0, 0, tic++)).toISOString(),
    nouvelId: () => `a${++ids}`,
  });
  const creer = (nom: string, client: string | null = null) =>
    affaires.getState().creer({ nom, client, pays: "CI", devise: "XOF", dateLimiteRemise: null });
  return { affaires, creer, etat: () => affaires.getState() };
}

describe("project register", () => {
  it("creates a draft with a trimmed name, an empty client as null, and its first history entry", () => {
    const { creer, etat } = monter();
    const id = creer("  Lycée de Bouaké ", "   ");
    expect(etat().affaires[id]).toEqual({
      id,
      nom: "Lycée de Bouaké",
      client: null,
      statut: "brouillon",
      pays: "CI",
      devise: "XOF",
      dateLimiteRemise: null,
      totalHt: null,
      modifieLe: "2026-01-01T00:00:00.000Z",
      historique: [{ statut: "brouillon", date: "2026-01-01T00:00:00.000Z" }],
    });
    expect(etat().ordre).toEqual([id]);
  });

  it("dates every status change in the history, and ignores the current status", () => {
    const { creer, etat } = monter();
    const id = creer("Pont");
    etat().changerStatut(id, "remise");
    const apres = etat().affaires[id];
    etat().changerStatut(id, "remise");
    expect(etat().affaires[id]).toBe(apres);
    etat().changerStatut(id, "brouillon");
    etat().changerStatut(id, "remise");
    const affaire = etat().affaires[id];
    expect(affaire?.historique.map((entree) => entree.statut)).toEqual([
      "brouillon",
      "remise",
      "brouillon",
      "remise",
    ]);
    expect(affaire && dateDuStatut(affaire, "remise")).toBe(affaire?.modifieLe);
    expect(etat().estModifiable(id)).toBe(false);
  });

  it("leaves the register unchanged for ids it does not hold", () => {
    const { creer, etat } = monter();
    creer("Route");
    const avant = etat().affaires;
    etat().modifier("x", { nom: "autre" });
    etat().changerStatut("x", "gagnee");
    etat().toucher("x");
    etat().supprimer("x");
    expect(etat().affaires).toBe(avant);
    expect(etat().estModifiable("x")).toBe(true);
  });

  it("lists the most recently modified first, and removes a record with its order entry", () => {
    const { creer, etat } = monter();
    const [a, b, c] = [creer("A"), creer("B"), creer("C")];
    etat().modifier(a, { client: "Ageroute" });
    expect(parModification(etat().affaires).map((affaire) => affaire.id)).toEqual([a, c, b]);
    etat().supprimer(c);
    expect(etat().ordre).toEqual([a, b]);
    expect(etat().affaires[a]?.id).toBe(a);
  });
});
