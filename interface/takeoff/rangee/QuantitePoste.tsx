// An item's quantity: where it comes from, then the total of its lines or the quantity typed.
import type { Poste } from "../../enregistrements/metre";
import type { ResultatPoste } from "../../valeurs/metre";
import { IconeAlerte } from "../icones";
import type { TextesRangee } from "./textes";

interface ProprietesQuantitePoste {
  readonly poste: Poste;
  readonly resultat: ResultatPoste | undefined;
  readonly aLignes: boolean;
  readonly textes: TextesRangee;
}

export function QuantitePoste({ poste, resultat, aLignes, textes }: ProprietesQuantitePoste) {
  const { t, texte, nombre } = textes;
  const origine = resultat?.origine ?? null;
  const detail =
    resultat && resultat.lignesEnErreur > 0
      ? t("metre.infobulles.lignesEnErreur", { count: resultat.lignesEnErreur })
      : origine === "calculee"
        ? texte("metre.infobulles.verrouillee")
        : undefined;
  return (
    <>
      {origine && (
        <span
          className={`badge-origine badge-${origine}`}
          data-infobulle={texte(`metre.infobulles.origine.${origine}`)}
          data-infobulle-detail={detail}
        >
          {texte(`metre.origine.${origine}`)}
        </span>
      )}
      {aLignes ? (
        <span className="calcule total-poste">
          {resultat && resultat.lignesEnErreur > 0 && <IconeAlerte />}
          <bdi dir="ltr">{nombre(resultat?.quantite ?? "")}</bdi>
        </span>
      ) : (
        <span dir="ltr">{nombre(poste.quantiteSaisie)}</span>
      )}
    </>
  );
}
