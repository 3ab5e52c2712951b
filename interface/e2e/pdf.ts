// Reading back what Chromium printed.
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";

/** The text of each page of a PDF, read by poppler's `pdftotext` (the file is written in
 * `dossier`), blanks folded to single spaces. */
export function pagesPdf(pdf: Buffer, dossier: string): string[] {
  const fichier = join(dossier, "impression.pdf");
  writeFileSync(fichier, pdf);
  const texte = execFileSync("pdftotext", ["-enc", "UTF-8", fichier, "-"], { encoding: "utf8" });
  return texte
    .split("\f")
    .map((page) => page.replace(/\s+/gu, " ").trim())
    .filter((page) => page !== "");
}
