// The price-history sparkline: the earlier prices then the current one, 56 by 16 units, coloured
// by the last move. Prices become floats only to place points on the drawing; the tooltip shows
// them as stored.
import { useTranslation } from "react-i18next";
import { date } from "../commun/format";
import type { CodeLangue } from "../commun/i18n/traduction";
import type { PrixBibliotheque } from "../enregistrements/ressources";
import { formaterMontant } from "../valeurs/format";

interface ProprietesTendance {
  readonly prix: PrixBibliotheque;
  readonly devise: string;
  readonly langue: CodeLangue;
}

export function Tendance({ prix, devise, langue }: ProprietesTendance) {
  const { t } = useTranslation();
  const points = [
    ...(prix.historique ?? []).map((p) => ({ valeur: p.valeur, date: p.date, source: p.source })),
    { valeur: prix.valeur, date: prix.majLe, source: prix.source },
  ];
  if (points.length < 2) return null;
  const valeurs = points.map((p) => Number(p.valeur));
  const min = Math.min(...valeurs);
  const max = Math.max(...valeurs);
  const coordonnees = valeurs.map((v, i) => ({
    x: (i / (valeurs.length - 1)) * 56,
    y: max === min ? 8 : 1 + ((max - v) / (max - min)) * 14,
  }));
  const dernier = coordonnees[coordonnees.length - 1] ?? { x: 56, y: 8 };
  const sens = Math.sign((valeurs.at(-1) ?? 0) - (valeurs.at(-2) ?? 0));
  const classe = sens > 0 ? "tendance-hausse" : sens < 0 ? "tendance-baisse" : "tendance-neutre";
  const detail = points
    .slice(-6)
    .reverse()
    .map((p) => {
      const source = p.source ? ` (${t(`ressources.historique.sources.${p.source}`)})` : "";
      return `${date(p.date, langue)} : ${formaterMontant(p.valeur, devise, langue)}${source}`;
    })
    .join(" · ");
  return (
    <svg
      className={`tendance ${classe}`}
      viewBox="0 0 56 16"
      width={56}
      height={16}
      data-infobulle={t("ressources.historique.titre", { nombre: points.length })}
      data-infobulle-detail={detail}
      role="img"
      aria-label={t("ressources.historique.titre", { nombre: points.length })}
    >
      <polyline
        points={coordonnees.map((c) => `${c.x},${c.y}`).join(" ")}
        fill="none"
        stroke="currentColor"
        strokeWidth="1.4"
      />
      <circle cx={dernier.x} cy={dernier.y} r="2" fill="currentColor" />
    </svg>
  );
}
