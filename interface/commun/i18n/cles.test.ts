// The three tables against each other and against the keys the code asks for.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { TABLES } from "./traduction";

type Arbre = { [nom: string]: string | Arbre };

const SUFFIXE_PLURIEL = /_(zero|one|two|few|many|other)$/;
const FORMES_LATINES = ["one", "other"];
const FORMES_ARABES = ["zero", "one", "two", "few", "many", "other"];
// Keys whose Arabic text is one sentence that reads for any number.
const SINGULIERS_ARABES = new Set([
  "affaires.nombres.compteur",
  "affaires.nombres.montantIncomplet",
  "affaires.nombres.suppressionContenu",
  "cycle.incomplet",
  "dqe.complet",
  "dqe.incomplet",
  "dqe.lotIncomplet",
  "dqe.sansPrix",
  "dqe.sansQuantite",
  "dqe.totalIncomplet",
  "prix.infobulles.incomplet",
  "prix.k.ecarts",
  "ressources.confirmation.bibliotheque.message",
  "ressources.confirmation.ouvrage.message",
]);
const GROUPES = [
  "nav",
  "grille",
  "affaires",
  "modelesProjet",
  "affaire",
  "ressources",
  "metre",
  "infobulles",
  "confirmation",
  "erreur",
  "parametres",
  "prix",
  "dqe",
  "diagnostics",
  "versions",
  "budget",
  "situations",
  "compte",
  "referentiel",
  "membres",
  "demarrage",
  "universel",
  "hausse",
  "apercu",
  "offre",
  "cycle",
  "demo",
  "onglets",
  "langue",
  "stockage",
  "bibliotheques",
];

function feuilles(arbre: Arbre, prefixe = ""): Map<string, string> {
  const resultat = new Map<string, string>();
  for (const [nom, valeur] of Object.entries(arbre)) {
    const cle = prefixe + nom;
    if (typeof valeur === "string") resultat.set(cle, valeur);
    else for (const [sous, texte] of feuilles(valeur, `${cle}.`)) resultat.set(sous, texte);
  }
  return resultat;
}

/** Each key of a table with the plural forms it carries (none for a single text). */
function cles(arbre: Arbre): Map<string, string[]> {
  const resultat = new Map<string, string[]>();
  for (const cle of feuilles(arbre).keys()) {
    const base = cle.replace(SUFFIXE_PLURIEL, "");
    const formes = resultat.get(base) ?? [];
    if (base !== cle) formes.push(cle.slice(base.length + 1));
    resultat.set(base, formes);
  }
  return resultat;
}

const placeholders = (texte: string) => new Set(texte.match(/\{\{\w+\}\}/g) ?? []);

const fr = feuilles(TABLES.fr);
const clesFr = cles(TABLES.fr);
const tables: Record<"en" | "ar", Arbre> = { en: TABLES.en, ar: TABLES.ar };

describe("translation tables", () => {
  it("French has only the known top-level groups and plural keys with _one and _other", () => {
    for (const [base, formes] of clesFr) {
      expect(GROUPES, base).toContain(base.split(".")[0]);
      if (formes.length > 0) expect(formes.sort(), base).toEqual([...FORMES_LATINES].sort());
    }
  });

  it.each(Object.entries(tables))("%s has exactly the French keys", (langue, table) => {
    const clesTable = cles(table);
    expect([...clesTable.keys()].sort()).toEqual([...clesFr.keys()].sort());
    for (const [base, formesFr] of clesFr) {
      const formes = clesTable.get(base) ?? [];
      const attendues =
        langue === "en" || formesFr.length === 0
          ? formesFr
          : SINGULIERS_ARABES.has(base)
            ? []
            : FORMES_ARABES;
      expect(formes.sort(), `${langue} ${base}`).toEqual([...attendues].sort());
    }
  });

  it.each(Object.entries(tables))("%s keeps the French placeholders", (_langue, table) => {
    for (const [cle, texte] of feuilles(table)) {
      const base = cle.replace(SUFFIXE_PLURIEL, "");
      const texteFr = fr.get(cle) ?? fr.get(`${base}_other`) ?? fr.get(base) ?? "";
      const attendus = placeholders(texteFr);
      const trouves = placeholders(texte);
      // A plural form may spell its number out ("two", "one").
      if (base !== cle) attendus.delete("{{count}}");
      trouves.delete(base !== cle ? "{{count}}" : "");
      expect(
        [...trouves].filter((p) => !attendus.has(p)),
        cle,
      ).toEqual([]);
      expect(
        [...attendus].filter((p) => !trouves.has(p)),
        cle,
      ).toEqual([]);
    }
  });

  it("English and Arabic are translations, not copies of the French", () => {
    for (const [cle, texte] of feuilles(tables.ar)) {
      if (texte !== "") expect(texte, cle).toMatch(/[\u0600-\u06FF]/);
    }
    for (const [cle, texte] of feuilles(tables.en)) {
      // Single words may coincide ("Budget", "Message"); a sentence may not.
      if (texte.includes(" ")) expect(texte, cle).not.toBe(fr.get(cle));
    }
  });
});

// Every key named in the interface's source: string literals that start with a top-level group,
// the first argument of t(…), and template keys (`compte.synchro.${etat}`) as patterns.
const racineInterface = fileURLToPath(new URL("../../", import.meta.url));
const IGNORES = new Set(["node_modules", "dist", "noyau", "e2e"]);

function sources(dossier: string): string[] {
  return readdirSync(dossier).flatMap((nom) => {
    const chemin = join(dossier, nom);
    if (IGNORES.has(nom)) return [];
    if (statSync(chemin).isDirectory()) return sources(chemin);
    return /\.tsx?$/.test(nom) && !/\.test\.tsx?$/.test(nom) ? [chemin] : [];
  });
}

const groupe = GROUPES.join("|");
const LITTERAL = new RegExp(`["'\`]((?:${groupe})(?:\\.[\\w$\\{\\}]+)+)["'\`]`, "g");
const APPEL_T = /\bt\(\s*["'`]([\w.${}]+)["'`]/g;

function clesDuCode(): { cle: string; fichier: string }[] {
  return sources(racineInterface).flatMap((fichier) => {
    // Comments name keys and fields in backquotes without using them.
    const texte = readFileSync(fichier, "utf8")
      .replace(/\/\*[\s\S]*?\*\//g, "")
      .replace(/(^|[^:])\/\/.*$/gm, "$1");
    const trouvees = [...texte.matchAll(LITTERAL), ...texte.matchAll(APPEL_T)];
    return trouvees.map((m) => ({ cle: m[1] ?? "", fichier }));
  });
}

describe("keys used by the code", () => {
  const utilisees = clesDuCode();

  it("are found in the sources", () => {
    expect(utilisees.map((u) => u.cle)).toContain("erreur.titre");
  });

  it("all exist in the tables", () => {
    const manquantes = utilisees.filter(({ cle }) => {
      if (!cle.includes("${")) return !clesFr.has(cle);
      const motif = new RegExp(`^${cle.replace(/\./g, "\\.").replace(/\$\{[^}]*\}/g, "[^.]+")}$`);
      return ![...clesFr.keys()].some((base) => motif.test(base));
    });
    expect(manquantes).toEqual([]);
  });
});
