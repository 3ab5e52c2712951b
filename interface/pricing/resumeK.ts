// The K summary of the project's percentages, every figure from the core.
import type { PourcentsK } from "../enregistrements/prix";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { ReponseNoyau } from "../valeurs/liaison";

export const ou = <T>(reponse: ReponseNoyau<T>): T | null => (reponse.ok ? reponse.resultat : null);

/** K, its fraction, the margin in percent to 0.1 and S = FG + FA + A + B in percent; null when
 * the percentages cannot form a K. */
export function resumeK(
  noyau: Pick<
    FonctionsNoyau,
    "prixUnitaire" | "arrondirPrix" | "montantPoste" | "valeurK" | "margeDeK"
  >,
  pourcents: PourcentsK,
) {
  const fraction = ou(noyau.prixUnitaire("0", pourcents, { pas: "1", sens: "proche" }));
  if (!fraction) return null;
  const marge = ou(
    noyau.arrondirPrix(ou(noyau.montantPoste(fraction.marge, "100", 12)) ?? "", {
      pas: "0.1",
      sens: "proche",
    }),
  );
  // 1 − D is the margin of the K that has no site costs
  const inverseD = ou(noyau.valeurK({ ...pourcents, fraisChantier: "0" }));
  const unMoinsD = inverseD && ou(noyau.margeDeK(inverseD));
  const somme = unMoinsD && ou(noyau.montantPoste(unMoinsD, "100", 12));
  return { ...fraction, marge, somme };
}
