// An item's unit cell: a hint when empty, a warning mark when the core does not know it, else
// the unit with its name and how a line's quantity is computed in it.
import type { Poste } from "../../enregistrements/metre";
import type { CalculsMetre } from "../calculs";
import type { TextesRangee } from "./textes";

interface ProprietesUnitePoste {
  readonly poste: Poste;
  readonly calculs: CalculsMetre;
  readonly textes: TextesRangee;
}

export function UnitePoste({ poste, calculs, textes }: ProprietesUnitePoste) {
  const { t, texte } = textes;
  if (poste.unite === "")
    return <span className="indication">{texte("metre.indications.unite")}</span>;
  const { code, connue } = calculs.normaliserUnite(poste.unite);
  if (!connue) {
    return (
      <bdi
        className="unite-inconnue"
        data-infobulle={texte("metre.infobulles.uniteInconnue")}
        data-infobulle-detail={texte("metre.infobulles.uniteInconnueDetail")}
      >
        {poste.unite}
      </bdi>
    );
  }
  // the count and the dimensions under their column headings
  const formule = ["nombre", ...calculs.dimensionsUnite(code)].map((colonne) =>
    texte(`metre.colonnes.${colonne}`),
  );
  return (
    <span
      data-infobulle={texte(`metre.unites.libelles.${code.replace("²", "2").replace("³", "3")}`)}
      data-infobulle-detail={t("metre.unites.calcul", { formule: formule.join(" × ") })}
    >
      {poste.unite}
    </span>
  );
}
