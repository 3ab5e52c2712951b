// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import { connecter, dessiner } from "../commun/dessin.essai";
import type { Affaire } from "../enregistrements/affaire";
import type { Role } from "../session/session";
import { useAffaires } from "./affaires";
import { valeursAffaire } from "./exemples";
import { FormulaireAffaire } from "./FormulaireAffaire";

afterEach(cleanup);

it.each<[Role, string, string | null]>([
  ["lecteur", "Lycée", "Lecture seule : votre rôle ne permet pas de modifier les affaires."],
  ["chiffreur", "Lycée moderne", null],
])("editing a project as %s", async (role, nomEnregistre, verrou) => {
  connecter(role);
  const id = useAffaires.getState().creer(valeursAffaire("Lycée", { client: "Mairie" }));
  const affaire = useAffaires.getState().affaires[id] as Affaire;
  await dessiner(() => (
    <FormulaireAffaire ouverture={{ mode: "modifier", affaire }} fermer={() => undefined} />
  ));
  const dialogue = screen.getByRole("dialog", { name: "Modifier l'affaire" });
  // every field still shows its value, disabled for a reader
  const champs = [...dialogue.querySelectorAll<HTMLInputElement>("input, select")];
  expect(champs.map((champ) => champ.disabled)).toEqual(Array(5).fill(verrou !== null));
  expect(champs.slice(0, 2).map((champ) => champ.value)).toEqual(["Lycée", "Mairie"]);
  const valider = screen.getByRole<HTMLButtonElement>("button", { name: "Enregistrer" });
  expect([valider.disabled, valider.getAttribute("data-infobulle")]).toEqual([
    verrou !== null,
    verrou,
  ]);

  fireEvent.change(screen.getByRole("textbox", { name: /Nom de l'affaire/ }), {
    target: { value: "Lycée moderne" },
  });
  fireEvent.click(valider);
  expect(useAffaires.getState().affaires[id]?.nom).toBe(nomEnregistre);
});
