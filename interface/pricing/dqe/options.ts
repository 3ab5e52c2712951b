// The printed document's options as the address carries them.
export interface OptionsImpression {
  readonly garde: boolean;
  readonly lettres: boolean;
  readonly signature: boolean;
}

const vrai = (valeur: unknown) => valeur === true || valeur === "true";

/** Each option is on only for the boolean true or the text "true". */
export function lireOptionsImpression(recherche: Record<string, unknown>): OptionsImpression {
  return {
    garde: vrai(recherche.garde),
    lettres: vrai(recherche.lettres),
    signature: vrai(recherche.signature),
  };
}

/** The amount in words is written in French and English only. */
export const lettresDisponibles = (langue: string) => langue === "fr" || langue === "en";

/** The options the DQE page's print button opens with. */
export const optionsParDefaut = (langue: string): OptionsImpression => ({
  garde: false,
  lettres: lettresDisponibles(langue),
  signature: true,
});
