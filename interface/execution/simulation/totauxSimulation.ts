// The simulation's totals, one per currency in the order the rows first use it: the amounts, the
// extra cost, the margin lost on frozen prices and the difference of the studies' amounts.
import { somme } from "../../commun/decimales";
import type { LigneSimulation } from "../../valeurs/execution";

export interface TotalSimulation {
  readonly devise: string;
  readonly decimales: number;
  readonly totalHt: string;
  readonly surcout: string;
  readonly margePerdue: string;
  readonly ecartEtudes: string;
}

export function totauxSimulation(lignes: readonly LigneSimulation[]): TotalSimulation[] {
  const devises = [...new Set(lignes.map(({ devise }) => devise))];
  return devises.map((devise) => {
    const siennes = lignes.filter((ligne) => ligne.devise === devise);
    const valeurs = (choix: (ligne: LigneSimulation) => string | null) =>
      somme(siennes.flatMap((ligne) => choix(ligne) ?? []));
    return {
      devise,
      decimales: siennes[0]?.decimales ?? 0,
      totalHt: valeurs((ligne) => ligne.totalHt),
      surcout: valeurs((ligne) => ligne.surcout),
      margePerdue: valeurs((ligne) => (ligne.groupe === "fige" ? ligne.surcout : null)),
      ecartEtudes: valeurs((ligne) => (ligne.groupe === "etude" ? ligne.ecart : null)),
    };
  });
}
