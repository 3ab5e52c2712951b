// The settings areas and the company roles allowed to edit each.
import type { Role } from "../../session/session";

export const RUBRIQUES = ["entreprise", "chiffrage", "equipe", "modeles", "donnees"] as const;

export type Rubrique = (typeof RUBRIQUES)[number];

export const RUBRIQUE_DEFAUT: Rubrique = "entreprise";

const TOUS: readonly Role[] = ["admin", "chiffreur", "lecteur"];

export const ROLES_AUTORISES: Readonly<Record<Rubrique, readonly Role[]>> = {
  entreprise: ["admin"],
  chiffrage: ["admin", "chiffreur"],
  equipe: TOUS,
  modeles: ["admin", "chiffreur"],
  donnees: TOUS,
};

export function estRubrique(valeur: unknown): valeur is Rubrique {
  return RUBRIQUES.includes(valeur as Rubrique);
}

/** Why the area's form is disabled for that role (none known yet counts as refused), or null. */
export function avisLecture(
  rubrique: Rubrique,
  role: Role | undefined,
): "parametres.lectureSeule" | "parametres.reserveAdmin" | null {
  const autorises = ROLES_AUTORISES[rubrique];
  if (role !== undefined && autorises.includes(role)) return null;
  return autorises.includes("chiffreur") ? "parametres.lectureSeule" : "parametres.reserveAdmin";
}
