// The open project as the views around an edit read it. Every take-off edit touches the project's
// modification date: views that do not show that date keep the same record, so the header, the
// menu and the layout do not redraw at each keystroke.
import { useRef } from "react";
import { useShallow } from "zustand/shallow";
import { useAffaires } from "./affaires";
import { type Affaire } from "../enregistrements/affaire";

/** True when the two records differ at most by their modification date. */
export function memeAffaireHorsDate(a: Affaire | undefined, b: Affaire | undefined): boolean {
  if (a === b) return true;
  if (!a || !b) return false;
  const cles = Object.keys(a) as (keyof Affaire)[];
  return (
    cles.length === Object.keys(b).length &&
    cles.every((cle) => cle === "modifieLe" || Object.is(a[cle], b[cle]))
  );
}

/** The project, kept as first read while only its modification date changes; undefined if absent. */
export function useAffaireAffichee(id: string | undefined): Affaire | undefined {
  // the same memory as `useShallow`: the selector answers the record it answered before
  const lue = useRef<Affaire | undefined>(undefined);
  return useAffaires((registre) => {
    const affaire = id === undefined ? undefined : registre.affaires[id];
    if (!memeAffaireHorsDate(lue.current, affaire)) lue.current = affaire;
    return lue.current;
  });
}

/** Each project's name by id; a new object only when a project or a name changes. */
export function useNomsAffaires(): Readonly<Record<string, string>> {
  return useAffaires(
    useShallow((registre) =>
      Object.fromEntries(Object.entries(registre.affaires).map(([id, { nom }]) => [id, nom])),
    ),
  );
}
