import { describe, expect, it } from "vitest";
import { ErreurService, type ClientService } from "../session/service";
import { chargerDocuments } from "./documentsService";

/** A service answering each `GET` path from its table, and the paths asked in turn. */
function service(pages: Record<string, unknown>) {
  const demandes: string[] = [];
  const client: ClientService = {
    appeler: <T>(_methode: string, chemin: string, options?: { organisation?: string }) => {
      demandes.push(`${chemin} ${options?.organisation ?? "-"}`);
      return Promise.resolve(pages[chemin] as T);
    },
  };
  return { client, demandes };
}

const document = (cle: string, version: number) => ({
  type: "affaire",
  cle,
  version,
  contenu: `${cle}${version.toString()}`,
});

describe("loading the company's documents", () => {
  it("follows the service's pages from marker to marker, the later version winning", async () => {
    const { client, demandes } = service({
      "/documents": {
        horodatage: "2",
        suite: true,
        documents: [document("a", 1), document("b", 1)],
      },
      "/documents?depuis=2": {
        horodatage: "4",
        suite: true,
        documents: [document("c", 1), document("a", 2)],
      },
      "/documents?depuis=4": { horodatage: "5", suite: false, documents: [document("d", 1)] },
    });
    expect(await chargerDocuments(client, "org-1")).toEqual({
      horodatage: "5",
      documents: [document("b", 1), document("c", 1), document("a", 2), document("d", 1)],
    });
    expect(demandes).toEqual([
      "/documents org-1",
      "/documents?depuis=2 org-1",
      "/documents?depuis=4 org-1",
    ]);
  });

  it("asks once when no page follows, and refuses an answer of the wrong shape", async () => {
    const { client, demandes } = service({
      "/documents?depuis=7": { horodatage: "7", documents: [] },
      "/documents?depuis=8": { documents: [] },
    });
    expect(await chargerDocuments(client, "org-1", "7")).toEqual({
      horodatage: "7",
      documents: [],
    });
    expect(demandes).toEqual(["/documents?depuis=7 org-1"]);
    await expect(chargerDocuments(client, "org-1", "8")).rejects.toEqual(
      new ErreurService("interne"),
    );
  });
});
