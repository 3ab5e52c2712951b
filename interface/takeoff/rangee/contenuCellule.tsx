// What one cell of a row shows, by column and by the row's kind of node.
import type { ReactNode } from "react";
import { DIMENSIONS, type IdColonne } from "../cellules";
import { Designation } from "./Designation";
import { QuantiteLigne } from "./QuantiteLigne";
import { QuantitePoste } from "./QuantitePoste";
import { ResumeFormule } from "./ResumeFormule";
import type { ProprietesRangee } from "./proprietes";
import type { TextesRangee } from "./textes";
import { UnitePoste } from "./UnitePoste";

/** A function, not a component: a row draws a dozen cells and most hold a text or nothing. */
export function contenuCellule(
  colonne: IdColonne,
  p: ProprietesRangee,
  textes: TextesRangee,
): ReactNode {
  const { noeud } = p;
  if (colonne === "designation") {
    return (
      <Designation
        noeud={noeud}
        profondeur={p.profondeur}
        aEnfants={p.aEnfants}
        replie={p.replie}
        verifications={p.verifications}
        compte={p.compte}
        aLignes={p.aLignes}
        grille={p.grille}
        focaliser={p.focaliser}
        textes={textes}
      />
    );
  }
  if (colonne === "code") {
    return noeud.type === "ligne" ? null : (
      <bdi className="texte-coupe" data-infobulle-tronque="">
        {noeud.code}
      </bdi>
    );
  }
  if (noeud.type === "lot") return null;
  if (noeud.type === "poste") {
    if (colonne === "unite")
      return <UnitePoste poste={noeud} calculs={p.calculs} textes={textes} />;
    if (colonne === "quantite") {
      return (
        <QuantitePoste
          poste={noeud}
          resultat={p.resultatPoste}
          aLignes={p.aLignes}
          textes={textes}
        />
      );
    }
    return null;
  }
  if (colonne === "nombre" || DIMENSIONS.includes(colonne as never)) {
    return <bdi dir="ltr">{textes.nombre(noeud[colonne as "nombre"])}</bdi>;
  }
  if (colonne === "formule") {
    return noeud.formule === "" ? (
      <ResumeFormule ligne={noeud} unite={p.uniteMesure} calculs={p.calculs} textes={textes} />
    ) : (
      <span className="texte-coupe formule" dir="ltr" data-infobulle-tronque="">
        {noeud.formule}
      </span>
    );
  }
  if (colonne === "quantite") {
    return <QuantiteLigne resultat={p.resultatLigne} deduction={noeud.deduction} textes={textes} />;
  }
  return null;
}
