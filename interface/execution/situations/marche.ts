// The contract the claims bill against, read from the project's figures: each item's quantity
// and unit price excluding VAT (frozen once the tender is submitted), the bill's total, the
// currency's decimals and the VAT rate in force.
import { useMemo, useState } from "react";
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

function memeMarche(a: MarcheSituations, b: MarcheSituations): boolean {
  return (
    a.marche === b.marche &&
    a.decimales === b.decimales &&
    a.tauxTva === b.tauxTva &&
    a.postes.length === b.postes.length &&
    a.postes.every((poste, rang) => {
      const autre = b.postes[rang];
      return (
        poste.id === autre?.id &&
        poste.quantiteMarche === autre.quantiteMarche &&
        poste.pu === autre.pu
      );
    })
  );
}

/** The project's contract, the same object while its content is the same: the figures come
 * again after every change of the project, the contract of a won project seldom moves. */
export function useMarche(
  ordre: readonly NoeudOrdonne[],
  figures: FiguresProjet | undefined,
): MarcheSituations | undefined {
  const calcule = useMemo(() => figures && marcheDuProjet(ordre, figures), [ordre, figures]);
  const [garde, setGarde] = useState({ source: calcule, marche: calcule });
  if (garde.source !== calcule) {
    const marche =
      calcule && garde.marche && memeMarche(calcule, garde.marche) ? garde.marche : calcule;
    setGarde({ source: calcule, marche });
    return marche;
  }
  return garde.marche;
}
