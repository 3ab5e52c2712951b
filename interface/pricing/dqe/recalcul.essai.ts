// LibreOffice headless as a client's spreadsheet: opens a workbook, recalculates every formula
// and gives the first sheet as CSV.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { basename, join } from "node:path";

/** A CSV line's fields, quotes removed. */
function champsCsv(ligne: string): string[] {
  return [...ligne.matchAll(/("(?:[^"]|"")*"|[^,]*)(?:,|$)/g)]
    .slice(0, -1)
    .map(([, champ = ""]) =>
      champ.startsWith('"') ? champ.slice(1, -1).replace(/""/g, '"') : champ,
    );
}

// LibreOffice keeps the cached results of a file it did not write unless told to recalculate
// every formula on load.
const RECALCUL_AU_CHARGEMENT = `<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
`;

/** The first sheet of an .xlsx recalculated by LibreOffice headless, as raw CSV rows. */
export function recalculerEnCsv(fichier: string, dossier: string): string[][] {
  const sortie = join(dossier, "csv");
  mkdirSync(join(dossier, "profil", "user"), { recursive: true });
  writeFileSync(
    join(dossier, "profil", "user", "registrymodifications.xcu"),
    RECALCUL_AU_CHARGEMENT,
  );
  execFileSync(
    "soffice",
    [
      `-env:UserInstallation=file://${join(dossier, "profil")}`,
      "--headless",
      "--convert-to",
      "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,false,false",
      "--outdir",
      sortie,
      fichier,
    ],
    { stdio: "pipe", timeout: 120_000 },
  );
  const nom = basename(fichier).replace(/\.xlsx$/, ".csv");
  return readFileSync(join(sortie, nom), "utf8").trimEnd().split("\n").map(champsCsv);
}
