// What a row of the take-off grid receives, and the translators it hands to its parts.
import type { CodeLangue } from "../../commun/i18n/traduction";
import type { NoeudMetre } from "../../enregistrements/metre";
import type { CodeVerification, ResultatLigne, ResultatPoste } from "../../valeurs/metre";
import type { CalculsMetre } from "../calculs";
import type { IdColonne } from "../cellules";
import type { EditeurOuvert, StoreGrille } from "../etatGrille";

export interface ProprietesRangee {
  readonly noeud: NoeudMetre;
  readonly profondeur: number;
  readonly aEnfants: boolean;
  readonly rang: number;
  readonly debut: number;
  /** Whether the page may edit the take-off. */
  readonly modifiable: boolean;
  /** The unit the row is measured in: an item's own, a line's item's. */
  readonly uniteMesure: string;
  readonly calculs: CalculsMetre;
  readonly resultatLigne: ResultatLigne | undefined;
  readonly resultatPoste: ResultatPoste | undefined;
  readonly verifications: readonly CodeVerification[] | undefined;
  readonly compte: number;
  readonly aLignes: boolean;
  readonly replie: boolean;
  readonly colonneChoisie: IdColonne | undefined;
  readonly editeur: EditeurOuvert | undefined;
  readonly surlignage: "danger" | "accent" | undefined;
  readonly anneau: boolean;
  /** Given to the row whose cell is being edited, for the unit picker. */
  readonly unitesRecentes: (() => readonly string[]) | undefined;
  readonly langue: CodeLangue;
  readonly grille: StoreGrille;
  readonly focaliser: () => void;
}
