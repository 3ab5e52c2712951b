// Text compared the way a search reads it.

/** Lower case without accents: "Lycée" and "LYCEE" read the same. */
export function normaliser(texte: string): string {
  return texte
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase();
}
