// The heading row of a printed document, repeated at the top of every page by the `thead` that
// holds it: company and coordinates on the start side, project and client on the end side, the
// document's title (and an optional line under it) centred below.
import type { ReactNode } from "react";

interface ProprietesEnteteImpression {
  readonly entreprise: string;
  readonly coordonnees: string;
  readonly projet: string;
  readonly client: string;
  readonly titre: string;
  readonly sousTitre?: ReactNode;
  /** The columns the row spans. */
  readonly colonnes?: number;
}

export function EnteteImpression(p: ProprietesEnteteImpression) {
  return (
    <tr className="entete-impression">
      <th colSpan={p.colonnes}>
        <div className="entete-impression-haut">
          <div>
            <strong>{p.entreprise}</strong>
            <small>{p.coordonnees}</small>
          </div>
          <div className="entete-impression-projet">
            <strong dir="auto">{p.projet}</strong>
            <small dir="auto">{p.client}</small>
          </div>
        </div>
        <p className="entete-impression-titre">{p.titre}</p>
        {p.sousTitre !== undefined && <p className="entete-impression-periode">{p.sousTitre}</p>}
      </th>
    </tr>
  );
}
