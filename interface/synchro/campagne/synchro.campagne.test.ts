// The fault campaign of the synchronisation: the application's engine and stores against the
// real service on SQLite, through random scenarios drawn from seeds. The test command plays a
// few; `scripts/campagne-synchro [N] [GRAINE]` plays more and names the seed of each failure.
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { lancerService, type ServiceLance } from "../../e2e/environnement";
import { jouerScenario, type Bilan } from "./scenario";

const NOMBRE = Number(process.env.KORVANE_CAMPAGNE_SCENARIOS ?? "60");
const PREMIERE_GRAINE = Number(process.env.KORVANE_CAMPAGNE_GRAINE ?? "1");
const PAS = Number(process.env.KORVANE_CAMPAGNE_PAS ?? "40");

let service: ServiceLance;

beforeAll(async () => {
  service = await lancerService();
});

afterAll(async () => {
  await service.arreter();
});

describe("synchronisation under faults", () => {
  it(`holds in ${String(NOMBRE)} random scenarios`, async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
    // the client reports every failed call: the campaign makes thousands on purpose
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const echecs: Bilan[] = [];
    try {
      for (let rang = 0; rang < NOMBRE; rang++) {
        const bilan = await jouerScenario(service.adresse, PREMIERE_GRAINE + rang, PAS);
        if (bilan.echec !== undefined) {
          echecs.push(bilan);
          console.log(
            `graine ${String(bilan.graine)} : ${bilan.echec}\n  ${bilan.journal.join("\n  ")}`,
          );
        }
      }
    } finally {
      vi.useRealTimers();
      vi.restoreAllMocks();
    }
    console.log(
      `campagne de synchronisation : ${String(NOMBRE - echecs.length)} scénario(s) sur ${String(NOMBRE)} ont tenu` +
        (echecs.length > 0
          ? ` ; graines en échec : ${echecs.map((b) => b.graine).join(", ")}`
          : ""),
    );
    expect(echecs.map((bilan) => bilan.graine)).toEqual([]);
  });
});
