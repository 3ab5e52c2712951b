// One row of the take-off grid: a lot, an item or a measurement line, drawn cell by cell with
// what the core computed for it; each cell's content comes from `rangee/`.
import { memo, type CSSProperties } from "react";
import type { NoeudMetre } from "../enregistrements/metre";
import { COLONNES, idCellule, modifiableDans, motifSansObjet } from "./cellules";
import { Editeur } from "./Editeur";
import { contenuCellule } from "./rangee/contenuCellule";
import type { ProprietesRangee } from "./rangee/proprietes";
import { useTextesRangee } from "./rangee/textes";

function classeRangee(noeud: NoeudMetre, profondeur: number): string {
  if (noeud.type === "lot") return profondeur === 0 ? "rangee-lot" : "rangee-sous-lot";
  if (noeud.type === "poste") return "rangee-poste";
  return noeud.deduction ? "rangee-ligne rangee-deduction" : "rangee-ligne";
}

function RangeeMetre(p: ProprietesRangee) {
  const { noeud, profondeur, calculs, grille } = p;
  const textes = useTextesRangee(p.langue);
  const { t, texte } = textes;

  const classes = [
    "grille-rangee",
    classeRangee(noeud, profondeur),
    p.surlignage ? `rangee-surlignee-${p.surlignage}` : "",
    p.anneau ? "rangee-anneau" : "",
    p.colonneChoisie ? "rangee-choisie" : "",
  ];
  const style: CSSProperties = { transform: `translateY(${p.debut}px)` };
  const entourage = { unite: p.uniteMesure, aLignes: p.aLignes };

  return (
    <div
      className={classes.join(" ")}
      role="row"
      aria-rowindex={p.rang + 2}
      aria-level={profondeur + 1}
      aria-selected={p.colonneChoisie !== undefined}
      style={style}
    >
      {COLONNES.map((colonne, index) => {
        const id = colonne.id;
        const motif = motifSansObjet(entourage, noeud, id, calculs.dimensionsUnite);
        const modifiable = modifiableDans(
          p.modifiable,
          entourage,
          noeud,
          id,
          calculs.dimensionsUnite,
        );
        const choisie = p.colonneChoisie === id;
        const edite = p.editeur?.colonne === id ? p.editeur : undefined;
        const decalage =
          id === "code" ? 6 + 8 * Math.min(profondeur, 3) : id === "designation" ? 0 : undefined;
        const unite = noeud.type === "ligne" ? p.uniteMesure : "";
        return (
          <div
            key={id}
            id={idCellule(noeud.id, id)}
            role="gridcell"
            aria-colindex={index + 1}
            aria-selected={choisie}
            aria-readonly={!modifiable}
            className={[
              "cellule",
              `cellule-${id}`,
              colonne.numerique ? "cellule-numerique" : "",
              modifiable ? "cellule-modifiable" : "",
              motif ? "cellule-sans-objet" : "",
              choisie ? "cellule-choisie" : "",
            ].join(" ")}
            style={decalage === undefined ? undefined : { paddingInlineStart: decalage }}
            data-infobulle={
              motif === "formule"
                ? texte("metre.infobulles.inactive.formule")
                : motif === "unite"
                  ? t("metre.infobulles.inactive.unite", { unite: unite === "" ? "—" : unite })
                  : undefined
            }
            onMouseDown={(evenement) => {
              if (evenement.button !== 0 || edite) return;
              evenement.preventDefault();
              const etat = grille.getState();
              if (etat.editeur && !etat.validerEdition()) return;
              etat.selectionner({ ligne: noeud.id, colonne: id });
              p.focaliser();
            }}
            onDoubleClick={() => {
              if (edite) return;
              grille.getState().ouvrirEditeur();
            }}
          >
            {edite ? (
              <Editeur
                editeur={edite}
                poste={noeud.type === "poste" ? noeud : undefined}
                calculs={calculs}
                unitesRecentes={p.unitesRecentes}
                grille={grille}
                focaliser={p.focaliser}
              />
            ) : (
              motif === undefined && contenuCellule(id, p, textes)
            )}
          </div>
        );
      })}
      <div className="cellule cellule-fin" role="presentation" />
    </div>
  );
}

export const Rangee = memo(RangeeMetre);
