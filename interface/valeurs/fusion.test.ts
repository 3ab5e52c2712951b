import { describe, expect, it } from "vitest";
import { differenceFusion } from "./fusion";

/** RFC 7396's application, to check that a patch rebuilds the new version. */
function appliquer(cible: unknown, patch: unknown): unknown {
  if (typeof patch !== "object" || patch === null || Array.isArray(patch)) return patch;
  const base =
    typeof cible === "object" && cible !== null && !Array.isArray(cible)
      ? (cible as Record<string, unknown>)
      : {};
  const changes = patch as Record<string, unknown>;
  const gardes = Object.entries(base).filter(([cle]) => !Object.hasOwn(changes, cle));
  const nouveaux = Object.entries(changes)
    .filter(([, valeur]) => valeur !== null)
    .map(([cle, valeur]) => [cle, appliquer(base[cle], valeur)]);
  return Object.fromEntries([...gardes, ...nouveaux]);
}

/** A version as a patch can carry it: JSON text, members holding null left out. */
function sansNuls(valeur: unknown): unknown {
  return JSON.parse(JSON.stringify(valeur), (_cle, membre: unknown) => membre ?? undefined);
}

const ligne = { id: "l1", longueur: "4,5" };
const noeuds = { l1: ligne, l2: { id: "l2", longueur: "2" } };
const avant = { metre: { noeuds, enfants: { p1: ["l1", "l2"] } }, prix: { k: { aleas: "3" } } };

describe("differenceFusion", () => {
  it.each([
    ["the same object", avant, undefined],
    [
      "one changed line: only that line",
      {
        ...avant,
        metre: { ...avant.metre, noeuds: { ...noeuds, l1: { ...ligne, longueur: "6" } } },
      },
      { metre: { noeuds: { l1: { longueur: "6" } } } },
    ],
    [
      "a removed node and its parent's list replaced whole",
      { ...avant, metre: { noeuds: { l1: ligne }, enfants: { p1: ["l1"] } } },
      { metre: { noeuds: { l2: null }, enfants: { p1: ["l1"] } } },
    ],
    [
      "a field that becomes undefined or null is removed",
      { ...avant, prix: { k: { aleas: undefined } }, affaire: null },
      { prix: { k: { aleas: null } }, affaire: null },
    ],
    ["an object replaced by a value", { ...avant, prix: null }, { prix: null }],
  ])("%s", (_cas, apres, attendu) => {
    const patch = differenceFusion(avant, apres);
    expect(patch).toEqual(attendu);
    if (patch !== undefined) {
      expect(appliquer(avant, patch)).toEqual(sansNuls(apres));
    }
  });

  it("shares the new version's unchanged records instead of copying them", () => {
    const nouvelle = { id: "l3", longueur: "1" };
    const patch = differenceFusion(avant, {
      ...avant,
      metre: { ...avant.metre, noeuds: { ...noeuds, l3: nouvelle } },
    }) as { metre: { noeuds: { l3: unknown } } };
    expect(patch.metre.noeuds.l3).toBe(nouvelle);
  });
});
