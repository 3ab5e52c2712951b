// The manual wizard's steps over a read workbook: which sheet, which header row and columns, and
// the import mode. Detection and classification are the core's; the state only keeps choices.
import type { ArbreMetre } from "../enregistrements/metre";
import type { ChampMetre, Correspondance, FeuilleLue, LigneImport } from "../valeurs/bureautique";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { ErreurClasseur, LectureClasseur } from "../valeurs/classeur";

export type NoyauAssistant = Pick<
  FonctionsNoyau,
  "detecterEnteteMetre" | "classerLignesMetre" | "construireMetreImport" | "lettreColonne"
>;

export type ModeImport = "ajouter" | "remplacer";
export type Etape = 1 | 2 | 3;

export const CHAMPS: readonly ChampMetre[] = ["code", "designation", "unite", "quantite"];
/** Rows of the column preview, from the header row on. */
export const LIGNES_APERCU_COLONNES = 12;
/** Classified rows shown in the last step; all are imported. */
export const LIGNES_APERCU = 500;

export interface EtatAssistant {
  readonly etape: Etape;
  /** The chosen file's name, shown under the drop zone. */
  readonly fichier: string | null;
  readonly lecture: boolean;
  readonly erreur: ErreurClasseur | null;
  readonly feuilles: readonly FeuilleLue[];
  readonly feuille: number;
  readonly correspondance: Correspondance<ChampMetre>;
  readonly mode: ModeImport;
}

const SANS_ENTETE: Correspondance<ChampMetre> = { ligne: -1, colonnes: {} };

export const ASSISTANT_INITIAL: EtatAssistant = {
  etape: 1,
  fichier: null,
  lecture: false,
  erreur: null,
  feuilles: [],
  feuille: 0,
  correspondance: SANS_ENTETE,
  mode: "ajouter",
};

function detecter(noyau: NoyauAssistant, feuille: FeuilleLue | undefined) {
  if (!feuille) return SANS_ENTETE;
  const reponse = noyau.detecterEnteteMetre(feuille);
  if (!reponse.ok) console.error("detecterEnteteMetre", reponse.erreur);
  return reponse.ok ? reponse.resultat : SANS_ENTETE;
}

export function debutLecture(fichier: string): EtatAssistant {
  return { ...ASSISTANT_INITIAL, fichier, lecture: true };
}

/** After reading: the first sheet whose header is found (else the first), its detected columns,
 * and the mode that fits the take-off; a failed reading stays on the file step with nothing. */
export function apresLecture(
  noyau: NoyauAssistant,
  fichier: string,
  lecture: LectureClasseur,
  metreVide: boolean,
): EtatAssistant {
  if (!lecture.ok) return { ...ASSISTANT_INITIAL, fichier, erreur: lecture.erreur };
  const { feuilles } = lecture;
  let feuille = 0;
  let correspondance = detecter(noyau, feuilles[0]);
  for (let index = 1; correspondance.ligne === -1 && index < feuilles.length; index += 1) {
    const trouvee = detecter(noyau, feuilles[index]);
    if (trouvee.ligne !== -1) {
      feuille = index;
      correspondance = trouvee;
    }
  }
  return {
    ...ASSISTANT_INITIAL,
    etape: 2,
    fichier,
    feuilles,
    feuille,
    correspondance,
    mode: metreVide ? "remplacer" : "ajouter",
  };
}

export function choisirFeuille(
  noyau: NoyauAssistant,
  etat: EtatAssistant,
  feuille: number,
): EtatAssistant {
  return { ...etat, feuille, correspondance: detecter(noyau, etat.feuilles[feuille]) };
}

/** `n` is the row counted from 1, as shown. */
export function choisirLigneEntete(etat: EtatAssistant, n: number): EtatAssistant {
  const ligne = Number.isFinite(n) ? Math.max(0, Math.trunc(n) - 1) : 0;
  return { ...etat, correspondance: { ...etat.correspondance, ligne } };
}

export function choisirColonne(
  etat: EtatAssistant,
  champ: ChampMetre,
  colonne: number | null,
): EtatAssistant {
  const autres = Object.entries(etat.correspondance.colonnes).filter(([nom]) => nom !== champ);
  const colonnes = Object.fromEntries(
    colonne === null ? autres : [...autres, [champ, colonne]],
  ) as Correspondance<ChampMetre>["colonnes"];
  return { ...etat, correspondance: { ...etat.correspondance, colonnes } };
}

export const peutContinuer = (etat: EtatAssistant) =>
  etat.correspondance.colonnes.designation !== undefined;

export function classer(noyau: NoyauAssistant, etat: EtatAssistant): readonly LigneImport[] {
  const feuille = etat.feuilles[etat.feuille];
  if (!feuille) return [];
  const reponse = noyau.classerLignesMetre(feuille, etat.correspondance);
  if (!reponse.ok) console.error("classerLignesMetre", reponse.erreur);
  return reponse.ok ? reponse.resultat : [];
}

export interface ResumeImport {
  readonly lots: number;
  readonly postes: number;
  readonly ignores: number;
  readonly alertes: number;
}

export function resumer(lignes: readonly LigneImport[]): ResumeImport {
  const compter = (garder: (l: LigneImport) => boolean) => lignes.filter(garder).length;
  return {
    lots: compter((l) => l.type === "lot"),
    postes: compter((l) => l.type === "poste"),
    ignores: compter((l) => l.type === "ignore"),
    alertes: compter((l) => l.alerte !== undefined),
  };
}

export const peutImporter = (lignes: readonly LigneImport[]) =>
  lignes.some((l) => l.type !== "ignore");

/** The take-off change of an import: the core builds the whole new tree, one new id per row that
 * is not ignored. Throws when the core refuses, so that nothing is recorded. */
export function changementImport(
  noyau: NoyauAssistant,
  lignes: readonly LigneImport[],
  mode: ModeImport,
  nouvelId: () => string,
) {
  const ids = lignes.filter((l) => l.type !== "ignore").map(() => nouvelId());
  return (arbre: ArbreMetre): ArbreMetre => {
    const reponse = noyau.construireMetreImport(arbre, lignes, mode, ids);
    if (!reponse.ok) throw new Error(`construireMetreImport : ${reponse.erreur.message}`);
    return reponse.resultat;
  };
}
