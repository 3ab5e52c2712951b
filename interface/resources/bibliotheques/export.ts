// A price library as an Excel workbook: one sheet of the catalogue with this library's prices and,
// when there are assemblies, one of their direct costs from these prices only. Prices stay
// numbers, shown with the currency's decimals.
import type { Workbook, Worksheet } from "exceljs";
import type { EtatRessources, Nature } from "../../enregistrements/ressources";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { debourseOuvrage, type NoyauOuvrages } from "../couts";

export type NoyauExport = NoyauOuvrages &
  Pick<FonctionsNoyau, "decimalesDevise" | "arrondirDecimales">;

// the workbook is written in French whatever the interface language
const NATURES: Readonly<Record<Nature, string>> = {
  materiau: "Matériau",
  main_oeuvre: "Main-d'œuvre",
  materiel: "Matériel",
  sous_traitance: "Sous-traitance",
};

export const FEUILLE_PRIX = "Bibliothèque de prix";
export const FEUILLE_OUVRAGES = "Ouvrages (Sous-détails)";

/** "#,##0" for a currency without decimals, "#,##0.00" for two… */
export function formatDevise(decimales: number): string {
  return decimales > 0 ? `#,##0.${"0".repeat(decimales)}` : "#,##0";
}

/** korvane-<slug>-<currency>.xlsx; the slug keeps a to z and 0 to 9, other runs become one hyphen. */
export function nomFichierExport(nom: string, devise: string): string {
  const slug =
    (nom || "bibliotheque")
      .toLowerCase()
      .replace(/[^a-z0-9]+/g, "-")
      .replace(/^-+|-+$/g, "") || "prix";
  return `korvane-${slug}-${devise.toLowerCase()}.xlsx`;
}

function entete(feuille: Worksheet): void {
  const ligne = feuille.getRow(1);
  ligne.font = { bold: true, color: { argb: "FFFFFFFF" } };
  ligne.fill = { type: "pattern", pattern: "solid", fgColor: { argb: "FF1B365D" } };
}

/** Fills a new workbook (the caller's exceljs class) with the library's sheets; undefined for
 * an unknown library. */
export function remplirClasseur(
  classeur: Workbook,
  etat: EtatRessources,
  bibliothequeId: string,
  noyau: NoyauExport,
  maintenant: Date,
): Workbook | undefined {
  const bibliotheque = etat.bibliotheques[bibliothequeId];
  if (!bibliotheque) return undefined;
  const decimales = noyau.decimalesDevise(bibliotheque.devise);
  const format = formatDevise(decimales.ok ? decimales.resultat : 2);
  classeur.creator = "KORVANE";
  classeur.created = maintenant;

  const usages = new Map<string, number>();
  for (const id of etat.ordreOuvrages) {
    const ouvrage = etat.ouvrages[id];
    if (!ouvrage) continue;
    for (const ressourceId of new Set(ouvrage.lignes.map((ligne) => ligne.ressourceId))) {
      if (ressourceId !== null) usages.set(ressourceId, (usages.get(ressourceId) ?? 0) + 1);
    }
  }

  const prix = classeur.addWorksheet(FEUILLE_PRIX);
  prix.columns = [
    { header: "Code", key: "code", width: 14 },
    { header: "Désignation", key: "designation", width: 42 },
    { header: "Famille", key: "famille", width: 24 },
    { header: "Nature", key: "nature", width: 16 },
    { header: "Unité", key: "unite", width: 10 },
    { header: `Prix HT (${bibliotheque.devise})`, key: "prix", width: 18 },
    { header: "Dernière MAJ", key: "maj", width: 16 },
    { header: "Ouvrages liés", key: "ouvrages", width: 14 },
  ];
  prix.getColumn("prix").numFmt = format;
  entete(prix);
  for (const id of etat.ordreRessources) {
    const ressource = etat.ressources[id];
    if (!ressource) continue;
    const entree = bibliotheque.prix[id];
    prix.addRow({
      code: ressource.code,
      designation: ressource.designation,
      famille: ressource.famille ?? "",
      nature: NATURES[ressource.nature],
      unite: ressource.unite,
      prix: entree ? Number(entree.valeur) : null,
      maj: entree ? entree.majLe.slice(0, 10) : "",
      ouvrages: usages.get(id) ?? 0,
    });
  }

  if (etat.ordreOuvrages.length > 0) {
    const feuille = classeur.addWorksheet(FEUILLE_OUVRAGES);
    feuille.columns = [
      { header: "Code", key: "code", width: 14 },
      { header: "Désignation de l'ouvrage", key: "designation", width: 48 },
      { header: "Unité", key: "unite", width: 10 },
      { header: "Nb intrants", key: "intrants", width: 13 },
      { header: `Déboursé Sec HT (${bibliotheque.devise})`, key: "ds", width: 24 },
    ];
    feuille.getColumn("ds").numFmt = format;
    entete(feuille);
    for (const id of etat.ordreOuvrages) {
      const ouvrage = etat.ouvrages[id];
      if (!ouvrage) continue;
      const total = debourseOuvrage(noyau, ouvrage.lignes, bibliotheque.prix)?.total;
      const arrondi = total === undefined ? undefined : noyau.arrondirDecimales(total, 2);
      feuille.addRow({
        code: ouvrage.code,
        designation: ouvrage.designation,
        unite: ouvrage.unite,
        intrants: ouvrage.lignes.length,
        ds: arrondi?.ok ? Number(arrondi.resultat) : null,
      });
    }
  }
  return classeur;
}

/** The library's workbook as file bytes with its file name; exceljs is loaded on first use. */
export async function classeurBibliotheque(
  etat: EtatRessources,
  bibliothequeId: string,
  noyau: NoyauExport,
  maintenant: Date,
): Promise<{ nom: string; contenu: ArrayBuffer } | undefined> {
  const bibliotheque = etat.bibliotheques[bibliothequeId];
  if (!bibliotheque) return undefined;
  const { Workbook } = (await import("exceljs")).default;
  const classeur = remplirClasseur(new Workbook(), etat, bibliothequeId, noyau, maintenant);
  if (!classeur) return undefined;
  return {
    nom: nomFichierExport(bibliotheque.nom, bibliotheque.devise),
    contenu: await classeur.xlsx.writeBuffer(),
  };
}
