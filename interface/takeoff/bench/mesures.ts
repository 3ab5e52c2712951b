// The take-off benchmark's data: the generated take-off and the item whose total is timed (the
// timings themselves are `bench/cycle.ts`).
import { metreGenere } from "../exemples";

/** The item whose first line the runner edits. */
export const POSTE = "l1p1";

/** 50,000 lines: 50 lots of 20 items of 50 lines. */
export function metreDuBanc() {
  return metreGenere(50, 20, 50);
}
