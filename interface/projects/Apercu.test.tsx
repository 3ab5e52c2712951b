// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { connecter, dessiner } from "../commun/dessin.essai";
import type { Role } from "../session/session";
import { Apercu } from "./Apercu";
import { affaireEnregistree } from "./exemples";

// the figures come from the core, which loads in a page only; the overview shows none here
vi.mock("./useCalculsAffaires", () => ({ useCalculAffaire: () => undefined }));

afterEach(cleanup);

it.each<[Role, string | null]>([
  ["lecteur", "Lecture seule : votre rôle ne permet pas de modifier les affaires."],
  ["chiffreur", null],
])("the overview offers a %s to edit the project as its role allows", async (role, verrou) => {
  connecter(role);
  await dessiner(() => <Apercu affaire={affaireEnregistree("Lycée", { client: "Mairie" })} />);
  expect(screen.getByText("Mairie")).toBeTruthy();
  const modifier = screen.getByRole<HTMLButtonElement>("button", { name: "Modifier l'affaire" });
  expect([modifier.disabled, modifier.getAttribute("data-infobulle")]).toEqual([
    verrou !== null,
    verrou,
  ]);
});
