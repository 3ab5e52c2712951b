// The number of items to review that the project menu shows beside a section: the pricing entry
// also counts the resources whose library price is old, since prices are reviewed there.
import type { FiguresProjet } from "../../valeurs/chiffrage";

export function alertesMenu(
  sections: FiguresProjet["verifications"]["sections"],
): Readonly<Record<"metre" | "prix", number>> {
  return {
    metre: sections.metre ?? 0,
    prix: (sections.prix ?? 0) + (sections.bibliotheque ?? 0),
  };
}
