// The contract the claims bill against, read from the project's figures: each item's quantity
// and unit price excluding VAT (frozen once the tender is submitted), the bill's total, the
// currency's decimals and the VAT rate in force.
import type { NoeudOrdonne } from "../../commun/ordreMetre";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import type { MarcheSituations } from "../../valeurs/execution";

export function marcheDuProjet(
  ordre: readonly NoeudOrdonne[],
  figures: FiguresProjet,
): MarcheSituations {
  return {
    postes: ordre.flatMap(({ noeud }) => {
      if (noeud.type !== "poste") return [];
      const chiffres = figures.postes[noeud.id];
      return [
        {
          id: noeud.id,
          quantiteMarche: chiffres?.quantite.quantite ?? null,
          pu: chiffres?.calcul.prix?.pu ?? null,
        },
      ];
    }),
    marche: figures.dqe?.dqe.totalHt ?? null,
    decimales: figures.decimales,
    tauxTva: figures.tva,
  };
}
