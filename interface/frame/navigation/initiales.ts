/** First letter of each of the first two words of a name, in capitals. */
export function initiales(nom: string): string {
  return nom
    .trim()
    .split(/\s+/)
    .slice(0, 2)
    .map((mot) => mot.charAt(0))
    .join("")
    .toLocaleUpperCase();
}
