// Whether the signed-in member may change a project. The role decides for every project action
// (a reader sees every view read-only, its edits would never be saved); the take-off and the
// pricing also need the project to still be a draft.
import { useSession } from "../session/session";
import { useAffaires } from "./affaires";

/** The reason shown on a control the member's role may not use. */
export const CLE_LECTURE_SEULE = "affaire.lectureSeule";

/** Whether the member's role allows changing projects (false for a reader). */
export function useEcriturePermise(): boolean {
  return useSession((etat) => etat.moi?.organisation.role !== "lecteur");
}

export function useEditionPermise(affaireId: string): boolean {
  const modifiable = useAffaires((etat) => etat.estModifiable(affaireId));
  return useEcriturePermise() && modifiable;
}
