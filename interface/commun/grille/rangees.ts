// The rows both grids draw: only those in view and a few beyond, the selected one kept in view.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useCallback, useEffect, type RefObject } from "react";
import { rangDeLigne } from "./navigation";

const HAUTEUR_RANGEE = 36;
const RANGEES_HORS_VUE = 10;

export function useRangeesVirtuelles(
  lignes: readonly { readonly id: string }[],
  defilement: RefObject<HTMLDivElement | null>,
  ligneChoisie: string | undefined,
) {
  // A new key function makes the virtualiser measure every row again: keep it while the rows
  // are the same.
  const cleRangee = useCallback((index: number) => lignes[index]?.id ?? index, [lignes]);
  // The virtualiser's functions change identity as it measures; nothing here memoises them.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtuel = useVirtualizer({
    count: lignes.length,
    getScrollElement: () => defilement.current,
    estimateSize: () => HAUTEUR_RANGEE,
    overscan: RANGEES_HORS_VUE,
    getItemKey: cleRangee,
  });

  const rangChoisi = ligneChoisie === undefined ? -1 : rangDeLigne(lignes, ligneChoisie);
  useEffect(() => {
    if (rangChoisi < 0) return;
    // Scrolling to where the view already is would still force a layout on every move.
    const rangee = virtuel.measurementsCache[rangChoisi];
    const haut = virtuel.scrollOffset ?? 0;
    const bas = haut + (virtuel.scrollRect?.height ?? 0);
    if (rangee && rangee.start > haut && rangee.end < bas) return;
    virtuel.scrollToIndex(rangChoisi, { align: "auto" });
  }, [rangChoisi, virtuel]);

  return virtuel;
}
