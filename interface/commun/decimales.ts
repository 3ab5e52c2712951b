// The sign of a canonical decimal text, read from its digits: no binary float, no core call.

/** The sign of a decimal text. */
export function signe(texte: string): -1 | 0 | 1 {
  if (!/[1-9]/u.test(texte)) return 0;
  return texte.trim().startsWith("-") ? -1 : 1;
}
