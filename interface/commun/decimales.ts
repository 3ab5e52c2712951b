// Exact sums, differences and ratios of canonical decimal texts for the views' totals, over
// scaled integers: nothing goes through a binary float.

const DECIMAL = /^(-?)(\d+)(?:\.(\d+))?$/u;

/** The sign of a decimal text. */
export function signe(texte: string): -1 | 0 | 1 {
  if (!/[1-9]/u.test(texte)) return 0;
  return texte.trim().startsWith("-") ? -1 : 1;
}

/** Each text as an integer of units of 10^-echelle; a text that is not a decimal counts 0. */
function entiers(textes: readonly string[]): { valeurs: bigint[]; echelle: number } {
  const lus = textes.map((texte) => DECIMAL.exec(texte.trim()));
  const echelle = Math.max(0, ...lus.map((lu) => lu?.[3]?.length ?? 0));
  const valeurs = lus.map((lu) => {
    if (!lu) return 0n;
    const [, moins = "", entier = "0", fraction = ""] = lu;
    const valeur = BigInt(entier + fraction.padEnd(echelle, "0"));
    return moins ? -valeur : valeur;
  });
  return { valeurs, echelle };
}

function texteDe(valeur: bigint, echelle: number): string {
  const moins = valeur < 0n ? "-" : "";
  const chiffres = (valeur < 0n ? -valeur : valeur).toString().padStart(echelle + 1, "0");
  const entier = chiffres.slice(0, chiffres.length - echelle);
  const fraction = chiffres.slice(chiffres.length - echelle).replace(/0+$/u, "");
  return `${moins}${entier}${fraction ? `.${fraction}` : ""}`;
}

/** The exact sum; "0" for none. */
export function somme(textes: readonly string[]): string {
  const { valeurs, echelle } = entiers(textes);
  return texteDe(
    valeurs.reduce((a, b) => a + b, 0n),
    echelle,
  );
}

/** a − b, exactly. */
export function difference(a: string, b: string): string {
  const { valeurs, echelle } = entiers([a, b]);
  return texteDe((valeurs[0] ?? 0n) - (valeurs[1] ?? 0n), echelle);
}

/** a ÷ b × 100 rounded half away from zero to units; null when b is 0. */
export function pourcentEntier(a: string, b: string): number | null {
  const [n = 0n, d = 0n] = entiers([a, b]).valeurs;
  if (d === 0n) return null;
  const negatif = n < 0n !== d < 0n && n !== 0n;
  const [absN, absD] = [n < 0n ? -n : n, d < 0n ? -d : d];
  const arrondi = (absN * 200n + absD) / (2n * absD);
  return Number(negatif ? -arrondi : arrondi);
}
