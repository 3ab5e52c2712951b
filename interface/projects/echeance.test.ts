import { describe, expect, it } from "vitest";
import { etatEcheance } from "./echeance";

// 23:30 in Abidjan is still the same UTC day: the state follows the UTC calendar date.
const MAINTENANT = new Date("2026-05-10T23:30:00Z");

describe("deadline state", () => {
  it.each([
    ["today is close with 0 days", "brouillon", "2026-05-10", { niveau: "proche", jours: 0 }],
    ["yesterday is past with −1", "brouillon", "2026-05-09", { niveau: "depassee", jours: -1 }],
    ["a week ahead is still close", "brouillon", "2026-05-17", { niveau: "proche", jours: 7 }],
    ["eight days ahead is nothing", "brouillon", "2026-05-18", undefined],
    ["a submitted project is never highlighted", "remise", "2026-05-09", undefined],
    ["a won project is never highlighted", "gagnee", "2026-05-10", undefined],
    ["no deadline, no state", "brouillon", null, undefined],
  ])("%s", (_cas, statut, dateLimiteRemise, attendu) => {
    expect(etatEcheance({ statut, dateLimiteRemise }, MAINTENANT)).toEqual(attendu);
  });
});
