// Reading a chosen workbook with the core's reader: in the background thread when there is one,
// else on the page's thread once the core is loaded there. Both import dialogs read so.
import type { DocumentLu, FeuilleLue } from "./bureautique";
import { lireOctetsEnArrierePlan } from "./arrierePlan";
import { chargerLiaisonPage } from "./chargement.page";
import type { FonctionsNoyau } from "./fonctions";
import type { ReponseNoyau } from "./liaison";

/** The text key of a failed reading: the file refused, or the reader that could not load. */
export type ErreurClasseur = "erreurLecture" | "erreurLecteur";

export type LectureClasseur =
  | { readonly ok: true; readonly feuilles: readonly FeuilleLue[] }
  | { readonly ok: false; readonly erreur: ErreurClasseur };

/** The core's `lireDocument` on a file; rejects when no reader can be loaded. */
export type LecteurDocument = (fichier: Blob) => Promise<ReponseNoyau<DocumentLu>>;

export const lecteurApplication: LecteurDocument = async (fichier) => {
  const enArrierePlan = lireOctetsEnArrierePlan<DocumentLu>(
    "lireDocument",
    await fichier.arrayBuffer(),
  );
  if (enArrierePlan) {
    try {
      return await enArrierePlan;
    } catch (erreur) {
      console.error("Lecture en arrière-plan impossible, reprise sur la page", erreur);
    }
  }
  const noyau = await chargerLiaisonPage();
  return noyau.appelerOctets<DocumentLu>(
    "lireDocument",
    new Uint8Array(await fichier.arrayBuffer()),
  );
};

/** The workbook's sheets; a file that is not a workbook with at least one sheet is refused. */
export async function lireClasseur(
  fichier: Blob,
  lecteur: LecteurDocument = lecteurApplication,
): Promise<LectureClasseur> {
  let reponse: ReponseNoyau<DocumentLu>;
  try {
    reponse = await lecteur(fichier);
  } catch (erreur) {
    console.error("Le lecteur de classeurs n'a pas pu se charger", erreur);
    return { ok: false, erreur: "erreurLecteur" };
  }
  if (!reponse.ok) {
    console.error("Classeur illisible", reponse.erreur);
    return { ok: false, erreur: "erreurLecture" };
  }
  const { format, feuilles } = reponse.resultat;
  if (format !== "xlsx" || feuilles.length === 0) {
    console.error("Classeur illisible", format === "xlsx" ? "aucune feuille" : format);
    return { ok: false, erreur: "erreurLecture" };
  }
  return { ok: true, feuilles };
}

/** The letters of a sheet's columns, from A to the last one read (a column's number where the
 * core refuses), asked once per sheet. */
export function lettresColonnes(
  noyau: Pick<FonctionsNoyau, "lettreColonne">,
  feuille: FeuilleLue | undefined,
): readonly string[] {
  return Array.from({ length: feuille?.nbColonnes ?? 0 }, (_, index) => {
    const reponse = noyau.lettreColonne(index);
    return reponse.ok ? reponse.resultat : String(index + 1);
  });
}

/** A column's name in the mapping lists: its letters, then its header cell's text isolated, so
 * that the text's direction never reorders the letters. */
export function libelleColonne(lettres: string, texteEntete: string): string {
  return texteEntete === "" ? lettres : `${lettres} · \u2068${texteEntete}\u2069`;
}
