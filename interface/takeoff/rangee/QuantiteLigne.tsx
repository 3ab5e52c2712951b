// A measurement line's quantity, or the mark saying why the core could not compute it.
import type { ResultatLigne } from "../../valeurs/metre";
import { IconeAlerte } from "../icones";
import type { TextesRangee } from "./textes";

interface ProprietesQuantiteLigne {
  readonly resultat: ResultatLigne | undefined;
  readonly deduction: boolean;
  readonly textes: TextesRangee;
}

export function QuantiteLigne({ resultat, deduction, textes }: ProprietesQuantiteLigne) {
  const { t, texte, nombre } = textes;
  if (!resultat) return null;
  if (resultat.ok) {
    return (
      <span className={deduction ? "calcule calcule-deduction" : "calcule"} dir="ltr">
        {nombre(resultat.quantite)}
      </span>
    );
  }
  const alerte =
    resultat.erreur === "incomplet" && resultat.dimension
      ? t("metre.infobulles.manquante", {
          dimension: texte(`metre.infobulles.colonnes.${resultat.dimension}.titre`),
        })
      : texte("metre.infobulles.invalide");
  return (
    <span className="alerte-quantite" role="img" aria-label={alerte} data-infobulle={alerte}>
      <IconeAlerte />
    </span>
  );
}
