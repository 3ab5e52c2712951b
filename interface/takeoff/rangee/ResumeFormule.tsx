// A measurement line without formula: its factors multiplied out, "?" for a missing dimension.
import type { LigneMetre } from "../../enregistrements/metre";
import type { CalculsMetre } from "../calculs";
import type { TextesRangee } from "./textes";

interface ProprietesResumeFormule {
  readonly ligne: LigneMetre;
  /** The unit of the line's item. */
  readonly unite: string;
  readonly calculs: CalculsMetre;
  readonly textes: TextesRangee;
}

export function ResumeFormule({ ligne, unite, calculs, textes }: ProprietesResumeFormule) {
  const { texte, nombre } = textes;
  const utiles = calculs.dimensionsUnite(unite).map((d) => ligne[d]);
  if (ligne.nombre === "" && utiles.every((valeur) => valeur === "")) {
    return <span className="indication">{texte("metre.indications.formule")}</span>;
  }
  const facteurs = [
    ...(ligne.nombre === "" ? [] : [nombre(ligne.nombre)]),
    ...utiles.map((valeur) => (valeur === "" ? "?" : nombre(valeur))),
  ];
  return (
    <span className="indication resume-formule" dir="ltr">
      {(ligne.deduction ? "− " : "") + facteurs.join(" × ")}
    </span>
  );
}
