// Reading a supplier's workbook through the core's byte door: its sheets, or which of the two
// failures to report (the reader could not load; the file could not be read).
import type { DocumentLu, FeuilleLue } from "../../valeurs/bureautique";
import type { Noyau } from "../../valeurs/liaison";

export type LectureTarif =
  | { readonly ok: true; readonly feuilles: readonly FeuilleLue[] }
  | { readonly ok: false; readonly erreur: "erreurLecteur" | "erreurLecture" };

export type LecteurOctets = Pick<Noyau, "appelerOctets">;

/** A workbook without sheets, a Word document or any refused file cannot be read. */
export async function lireClasseurTarif(
  octets: Promise<ArrayBuffer>,
  charger: () => Promise<LecteurOctets>,
): Promise<LectureTarif> {
  let lecteur: LecteurOctets;
  try {
    lecteur = await charger();
  } catch {
    return { ok: false, erreur: "erreurLecteur" };
  }
  try {
    const lu = lecteur.appelerOctets<DocumentLu>("lireDocument", new Uint8Array(await octets));
    if (lu.ok && lu.resultat.format === "xlsx" && lu.resultat.feuilles.length > 0) {
      return { ok: true, feuilles: lu.resultat.feuilles };
    }
  } catch {
    // an unreadable file from the platform is reported as the reader's refusals are
  }
  return { ok: false, erreur: "erreurLecture" };
}
