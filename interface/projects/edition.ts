// Whether the signed-in member may edit a project: the project must still be a draft and the
// member's role must allow writing (a reader sees every view read-only).
import { useSession } from "../session/session";
import { useAffaires } from "./affaires";

export function useEditionPermise(affaireId: string): boolean {
  const modifiable = useAffaires((etat) => etat.estModifiable(affaireId));
  const lecteur = useSession((etat) => etat.moi?.organisation.role === "lecteur");
  return modifiable && !lecteur;
}
