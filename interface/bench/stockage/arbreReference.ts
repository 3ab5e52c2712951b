// The take-off of the storage and synchronisation benchmarks' companies: each project's tree is
// 10 lots of 10 items of 50 lines (5,000 lines), with ids prefixed by the project's rank.
// Its first line, the one the benchmarks edit, is `<rank>-l0-p0-g0`.
import { nouveauLot, nouveauPoste, nouvelleLigne } from "../../takeoff/arbre";
import { RACINE, type ArbreMetre, type NoeudMetre } from "../../enregistrements/metre";

const LOTS = 10;
const POSTES_PAR_LOT = 10;
const LIGNES_PAR_POSTE = 50;

/** A take-off of 10 lots of 10 items of 50 lines: 5,000 lines. */
export function arbreReference(projet: number): ArbreMetre {
  const noeuds: Record<string, NoeudMetre> = {};
  const enfants: Record<string, string[]> = { [RACINE]: [] };
  for (let l = 0; l < LOTS; l += 1) {
    const lot = nouveauLot(`${projet}-l${l}`, RACINE, String(l + 1));
    noeuds[lot.id] = { ...lot, designation: `Lot ${l + 1}` };
    enfants[RACINE]?.push(lot.id);
    enfants[lot.id] = [];
    for (let p = 0; p < POSTES_PAR_LOT; p += 1) {
      const poste = nouveauPoste(`${lot.id}-p${p}`, lot.id, `${l + 1}.${p + 1}`);
      noeuds[poste.id] = { ...poste, designation: "Béton dosé à 350 kg/m³", unite: "m3" };
      enfants[lot.id]?.push(poste.id);
      enfants[poste.id] = [];
      for (let g = 0; g < LIGNES_PAR_POSTE; g += 1) {
        const ligne = nouvelleLigne(`${poste.id}-g${g}`, poste.id);
        noeuds[ligne.id] = { ...ligne, designation: `Axe ${g}`, longueur: "4.25", largeur: "0.2" };
        enfants[poste.id]?.push(ligne.id);
      }
    }
  }
  return { noeuds, enfants };
}
