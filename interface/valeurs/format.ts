// Display of canonical decimal texts. Rounding is done on the text (half away from zero); the
// rounded text is then handed to the platform's locale services as an exact decimal string, so
// no digit goes through a binary float.

/** Interface languages the formatters lay numbers out for. */
export type LangueAffichage = "fr" | "en" | "ar";

const DECIMAL = /^(-?)(\d+)(?:\.(\d+))?$/;

/** Adds one unit to a string of digits ("199" gives "200", "99" gives "100"). */
function incrementer(chiffres: string): string {
  const resultat = chiffres.split("");
  for (let i = resultat.length - 1; i >= 0; i--) {
    if (resultat[i] !== "9") {
      resultat[i] = String(Number(resultat[i]) + 1);
      return resultat.join("");
    }
    resultat[i] = "0";
  }
  return "1" + resultat.join("");
}

/**
 * A decimal text rounded half away from zero to at most `decimales` places, without trailing
 * zeros ("-2.5" to 0 places gives "-3"); null when the text is not a plain decimal.
 */
export function arrondirTexte(texte: string, decimales: number): string | null {
  const morceaux = DECIMAL.exec(texte.trim());
  if (!morceaux) return null;
  const [, signe = "", entiers = "", fraction = ""] = morceaux;
  let chiffres = entiers + fraction.slice(0, decimales);
  if ((fraction[decimales] ?? "0") >= "5") {
    chiffres = incrementer(chiffres);
  }
  const places = Math.min(decimales, fraction.length);
  const partieEntiere = chiffres.slice(0, chiffres.length - places).replace(/^0+(?=\d)/, "");
  const partieDecimale = chiffres.slice(chiffres.length - places).replace(/0+$/, "");
  const resultat = partieDecimale ? `${partieEntiere}.${partieDecimale}` : partieEntiere;
  return signe && /[1-9]/.test(resultat) ? `-${resultat}` : resultat;
}

const formats = new Map<string, Intl.NumberFormat>();

/** Formatters are costly to build and the grids format every cell: one per set of options. */
function format(langue: string, options: Intl.NumberFormatOptions): Intl.NumberFormat {
  const cle = `${langue}|${JSON.stringify(options)}`;
  let trouve = formats.get(cle);
  if (!trouve) {
    trouve = new Intl.NumberFormat(langue, options);
    formats.set(cle, trouve);
  }
  return trouve;
}

/** A difference is shown with its sign either way ("+2", "−2"), placed as the language does. */
export interface OptionsSigne {
  readonly signe?: boolean;
}

const affichageSigne = ({ signe = false }: OptionsSigne): Intl.NumberFormatOptions =>
  signe ? { signDisplay: "exceptZero" } : {};

function nombre(
  arrondi: string,
  langue: LangueAffichage,
  decimales: number,
  options: OptionsSigne = {},
): string {
  return format(langue, { maximumFractionDigits: decimales, ...affichageSigne(options) }).format(
    arrondi as Intl.StringNumericLiteral,
  );
}

/** The currency's minor unit as English currency formatting knows it; 2 when it does not. */
export function decimalesDevise(devise: string): number {
  try {
    return (
      format("en", { style: "currency", currency: devise }).resolvedOptions()
        .maximumFractionDigits ?? 2
    );
  } catch {
    return 2;
  }
}

/** A number with at most `decimales` decimals in the language's layout; a text that is not a
 * decimal is shown as it is. */
export function formaterNombre(texte: string, langue: LangueAffichage, decimales: number): string {
  const arrondi = arrondirTexte(texte, decimales);
  return arrondi === null ? texte.trim() : nombre(arrondi, langue, decimales);
}

/**
 * A quantity for display: at most 3 decimals, the language's grouping and decimal separator.
 * Empty stays empty; a text that is not a decimal is shown as it is.
 */
export function formaterQuantite(
  texte: string,
  langue: LangueAffichage,
  options: OptionsSigne = {},
): string {
  if (texte.trim() === "") return "";
  const arrondi = arrondirTexte(texte, 3);
  return arrondi === null ? texte.trim() : nombre(arrondi, langue, 3, options);
}

/**
 * An amount in the language's currency style, with at most 2 decimals and at least the
 * currency's own (capped at 2); when the currency code cannot be formatted, the number, a space
 * and the code. Empty stays empty; a text that is not a decimal is shown as it is.
 */
export function formaterMontant(
  texte: string,
  devise: string,
  langue: LangueAffichage,
  options: OptionsSigne = {},
): string {
  if (texte.trim() === "") return "";
  const arrondi = arrondirTexte(texte, 2);
  if (arrondi === null) return texte.trim();
  let monnaie: Intl.NumberFormat;
  try {
    monnaie = format(langue, {
      style: "currency",
      currency: devise,
      minimumFractionDigits: Math.min(decimalesDevise(devise), 2),
      maximumFractionDigits: 2,
      ...affichageSigne(options),
    });
  } catch {
    return `${nombre(arrondi, langue, 2, options)} ${devise}`;
  }
  return monnaie.format(arrondi as Intl.StringNumericLiteral);
}

/** A number with exactly one decimal ("2" gives "2,0" in French), as differences in percent are
 * shown; a text that is not a decimal is shown as it is. */
export function formaterDixiemes(
  texte: string,
  langue: LangueAffichage,
  options: OptionsSigne = {},
): string {
  const arrondi = arrondirTexte(texte, 1);
  if (arrondi === null) return texte.trim();
  return format(langue, {
    minimumFractionDigits: 1,
    maximumFractionDigits: 1,
    ...affichageSigne(options),
  }).format(arrondi as Intl.StringNumericLiteral);
}
