// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import { connecter, dessiner } from "../commun/dessin.essai";
import { CarteDemarrage } from "./CarteDemarrage";

afterEach(cleanup);

it("keeps each company's choice to hide the card", async () => {
  connecter("chiffreur", "org-1");
  await dessiner(() => <CarteDemarrage creer={() => undefined} />);
  const carte = () => screen.queryByRole("heading", { name: "Pour bien démarrer" });
  fireEvent.click(screen.getByRole("button", { name: "Masquer" }));
  expect(carte()).toBeNull();

  act(() => {
    connecter("chiffreur", "org-2");
  });
  expect(carte()).not.toBeNull();
  act(() => {
    connecter("chiffreur", "org-1");
  });
  expect(carte()).toBeNull();
});
