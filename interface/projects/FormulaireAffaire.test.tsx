// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { connecter, dessiner } from "../commun/dessin.essai";
import type { Affaire } from "../enregistrements/affaire";
import type { Role } from "../session/session";
import { useDemandeImport } from "../takeoff/importMetre";
import { useMetre } from "../takeoff/metre";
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

it("importing a bill of quantities creates an empty project and asks its take-off for the import", async () => {
  connecter("chiffreur");
  const { routeur } = await dessiner(() => (
    <FormulaireAffaire ouverture={{ mode: "importer" }} fermer={() => undefined} />
  ));
  const dialogue = screen.getByRole("dialog", { name: "Importer un DQE" });
  expect(dialogue.textContent).toContain(
    "Créez l'affaire, puis importez son cadre de DQE (Excel, Word ou PDF).",
  );
  // no template: the take-off comes from the import
  expect(screen.queryByText("Modèle de projet")).toBeNull();
  fireEvent.change(screen.getByRole("textbox", { name: /Nom de l'affaire/ }), {
    target: { value: "Centre de santé de Man" },
  });
  fireEvent.click(screen.getByRole("button", { name: "Créer et importer le DQE" }));
  const creee = Object.values(useAffaires.getState().affaires).find(
    (a) => a.nom === "Centre de santé de Man",
  );
  expect(creee).toBeDefined();
  expect(useMetre.getState().metres[creee?.id ?? ""]).toBeUndefined();
  expect(useDemandeImport.getState().consommer(creee?.id ?? "")).toBe(true);
  await vi.waitFor(() => {
    expect(routeur.state.location.pathname).toBe(`/affaires/${creee?.id ?? ""}/metre`);
  });
});
