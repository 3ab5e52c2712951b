// The project's own VAT rate in its pricing record.
import type { Carte } from "../../enregistrements/carte";
import type { PrixProjet } from "../../enregistrements/prix";
import { sansEntree } from "../../store/cartes";

/** The pricing record with the project's own VAT rate, or without one for an empty text. */
export function avecTvaProjet(prix: PrixProjet, tva: string): PrixProjet {
  if ((prix.tva ?? "") === tva) return prix;
  if (tva !== "") return { ...prix, tva };
  return sansEntree(prix as unknown as Carte<unknown>, "tva") as unknown as PrixProjet;
}
