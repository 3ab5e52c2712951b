// A warning mark with its tooltip, as the pricing grid's cells show it.
import { IconeAlerte } from "../takeoff/icones";

export function Marque({
  etiquette,
  detail,
  classe = "",
}: {
  etiquette: string;
  detail?: string | undefined;
  classe?: string;
}) {
  return (
    <span
      className={`marque-prix ${classe}`.trim()}
      role="img"
      aria-label={etiquette}
      data-infobulle={etiquette}
      data-infobulle-detail={detail}
    >
      <IconeAlerte />
    </span>
  );
}
