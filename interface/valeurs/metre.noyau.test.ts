// The take-off calculation through the typed call: one crossing per tree version.
import { beforeAll, expect, it, vi } from "vitest";
import { modifierNoeuds } from "../takeoff/arbre";
import { construire, ligne, poste } from "../takeoff/exemples";
import { chargerNoyauNode } from "./chargement.node";
import type { FonctionsNoyau } from "./fonctions";
import type { Noyau } from "./liaison";

let noyau: Noyau;
let fonctions: FonctionsNoyau;
beforeAll(async () => {
  ({ noyau, fonctions } = await chargerNoyauNode());
});

it("crosses the boundary once per tree version and recomputes a new version", () => {
  const traversees = vi.spyOn(noyau, "appelerTexte");
  const arbre = construire([
    poste("p", { unite: "m²" }, [ligne("g", { longueur: "2", largeur: "1,5" })]),
  ]);
  const premier = fonctions.calculMetre(arbre);
  expect(premier).toEqual({
    ok: true,
    resultat: {
      lignes: { g: { ok: true, quantite: "3" } },
      postes: { p: { quantite: "3", origine: "calculee", lignesEnErreur: 0 } },
      pointsAVerifier: [],
      unitesRecentes: ["m²"],
    },
  });
  expect(fonctions.calculMetre(arbre)).toBe(premier);
  expect(traversees).toHaveBeenCalledTimes(1);

  const suivant = modifierNoeuds(arbre, [{ id: "g", champs: { largeur: "" } }]);
  expect(fonctions.calculMetre(suivant)).toMatchObject({
    ok: true,
    resultat: {
      lignes: { g: { ok: false, erreur: "incomplet", dimension: "largeur" } },
      postes: { p: { quantite: "0", lignesEnErreur: 1 } },
      pointsAVerifier: [{ code: "quantite_nulle", posteId: "p" }],
    },
  });
  expect(traversees).toHaveBeenCalledTimes(2);
});
