// Where the tooltip goes: centred above its target, below it when there is no room above, and
// never closer than 8 pixels to the window's edges.

const ECART = 6;
const MARGE = 8;

export interface Rectangle {
  top: number;
  bottom: number;
  left: number;
  width: number;
}

export function placerInfobulle(
  cible: Rectangle,
  taille: { largeur: number; hauteur: number },
  largeurFenetre: number,
): { top: number; left: number } {
  const dessus = cible.top - ECART - taille.hauteur;
  const top = dessus < MARGE ? cible.bottom + ECART : dessus;
  const centre = cible.left + cible.width / 2 - taille.largeur / 2;
  const left = Math.max(MARGE, Math.min(centre, largeurFenetre - MARGE - taille.largeur));
  return { top, left };
}
