import { describe, expect, it } from "vitest";
import { Stockage } from "./stockage";
import { CLE_ORGANISATION_CACHEE, creerMoteurLocal, useSynchro } from "./synchro";

function monter() {
  const journal: string[] = [];
  const stockage = new Stockage();
  const moteur = creerMoteurLocal({
    etat: useSynchro,
    stockage,
    viderStores: () => journal.push("stores vidés"),
    fermerOnglets: () => journal.push("onglets fermés"),
  });
  return { moteur, journal, stockage };
}

describe("synchronisation kept on the device", () => {
  it("shows edits as waiting to be saved, or read-only for a reader", async () => {
    const { moteur } = monter();
    await moteur.demarrer("org-1", false);
    expect(useSynchro.getState().etat).toBe("hors_ligne");
    await moteur.demarrer("org-1", true);
    expect(useSynchro.getState().etat).toBe("lecture_seule");
  });

  it("empties the stores and closes the tabs only when stopping with emptying", async () => {
    const { moteur, journal, stockage } = monter();
    stockage.ecrire(CLE_ORGANISATION_CACHEE, "org-1");
    await moteur.arreter({ vider: false });
    expect(journal).toEqual([]);
    expect(stockage.lire(CLE_ORGANISATION_CACHEE)).toBe("org-1");
    await moteur.arreter({ vider: true });
    expect(journal).toEqual(["stores vidés", "onglets fermés"]);
    expect(stockage.lire(CLE_ORGANISATION_CACHEE)).toBe("aucune");
    expect(useSynchro.getState().etat).toBe("inactif");
  });
});
