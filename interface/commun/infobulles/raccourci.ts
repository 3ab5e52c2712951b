// How a keyboard shortcut is written for the user's platform.

export interface Raccourci {
  touche: string;
  /** Ctrl elsewhere, ⌘ on Apple platforms. */
  commande?: boolean;
  maj?: boolean;
}

export function estPlateformeApple(): boolean {
  const plateforme = globalThis.navigator.platform || globalThis.navigator.userAgent;
  return /Mac|iPhone|iPad|iPod/.test(plateforme);
}

export function ecrireRaccourci(raccourci: Raccourci, apple = estPlateformeApple()): string {
  const { touche, commande = false, maj = false } = raccourci;
  if (apple) return `${maj ? "⇧" : ""}${commande ? "⌘" : ""}${touche}`;
  return [...(commande ? ["Ctrl"] : []), ...(maj ? ["Maj"] : []), touche].join("+");
}
