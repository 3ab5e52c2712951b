// The number of items to review that the project menu shows beside a section: the pricing entry
// also counts the resources whose library price is old, since prices are reviewed there.
// Public surface: `alertesMenu`.
import type { CalculProjet } from "../../valeurs/chiffrage";

export function alertesMenu(
  sections: CalculProjet["verifications"]["sections"],
): Readonly<Record<"metre" | "prix", number>> {
  return {
    metre: sections.metre ?? 0,
    prix: (sections.prix ?? 0) + (sections.bibliotheque ?? 0),
  };
}
