import { expect, it } from "vitest";
import { avisLecture } from "./rubriques";

it.each([
  ["entreprise", "admin", null],
  ["entreprise", "chiffreur", "parametres.reserveAdmin"],
  ["chiffrage", "chiffreur", null],
  ["chiffrage", "lecteur", "parametres.lectureSeule"],
  ["modeles", undefined, "parametres.lectureSeule"],
  ["equipe", "lecteur", null],
  ["donnees", undefined, "parametres.lectureSeule"],
] as const)("%s for %s: %s", (rubrique, role, avis) => {
  expect(avisLecture(rubrique, role)).toBe(avis);
});
