// What the wizard makes of the reader's answers: a workbook with sheets, or one of two messages.
import { expect, it, vi } from "vitest";
import type { DocumentLu } from "./bureautique";
import type { ReponseNoyau } from "./liaison";
import { BORDEREAU } from "../imports/exemples.essai";
import { lireClasseur } from "./classeur";

const refus = (code: string): ReponseNoyau<DocumentLu> => ({
  ok: false,
  erreur: { code, message: code },
});

it.each<[string, () => Promise<ReponseNoyau<DocumentLu>>, string]>([
  ["a file the reader refuses", () => Promise.resolve(refus("format_inconnu")), "erreurLecture"],
  ["a 97-2003 workbook", () => Promise.resolve(refus("format_xls")), "erreurLecture"],
  ["a zip bomb", () => Promise.resolve(refus("archive_taux_compression")), "erreurLecture"],
  [
    "a Word document",
    () => Promise.resolve({ ok: true, resultat: { format: "docx", feuilles: [BORDEREAU] } }),
    "erreurLecture",
  ],
  [
    "a workbook without sheet",
    () => Promise.resolve({ ok: true, resultat: { format: "xlsx", feuilles: [] } }),
    "erreurLecture",
  ],
  ["a reader that cannot load", () => Promise.reject(new Error("wasm")), "erreurLecteur"],
])("%s gives %s", async (_cas, lecteur, erreur) => {
  const console = vi.spyOn(globalThis.console, "error").mockImplementation(() => undefined);
  expect(await lireClasseur(new Blob(), lecteur)).toEqual({ ok: false, erreur });
  // the failure is written to the diagnostic console
  expect(console).toHaveBeenCalled();
  console.mockRestore();
});

it("keeps the sheets of a workbook", async () => {
  const lu = await lireClasseur(new Blob(), () =>
    Promise.resolve({ ok: true, resultat: { format: "xlsx", feuilles: [BORDEREAU] } }),
  );
  expect(lu).toEqual({ ok: true, feuilles: [BORDEREAU] });
});
