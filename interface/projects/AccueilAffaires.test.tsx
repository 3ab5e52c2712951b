// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { connecter, dessiner } from "../commun/dessin.essai";
import type { Role } from "../session/session";
import { AccueilAffaires } from "./AccueilAffaires";

// the figures come from the core, which loads in a page only; an empty register needs none
vi.mock("./useCalculsAffaires", () => ({ useCalculsAffaires: () => new Map() }));

afterEach(cleanup);

it.each<[Role, boolean]>([
  ["lecteur", true],
  ["chiffreur", false],
])("the projects home lets a %s create a project as its role allows", async (role, verrou) => {
  connecter(role);
  await dessiner(() => <AccueilAffaires />);
  const boutons = screen.getAllByRole<HTMLButtonElement>("button", { name: "Nouvelle affaire" });
  expect(boutons).toHaveLength(2);
  for (const bouton of boutons) expect(bouton.disabled).toBe(verrou);
});
