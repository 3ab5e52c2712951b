// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { connecter, dessiner } from "../../commun/dessin.essai";
import { ErreurService } from "../../session/service";
import { PageMotDePasse } from "./PageMotDePasse";

afterEach(cleanup);

async function remplir(actuel: string, nouveau: string) {
  fireEvent.change(screen.getByLabelText("Mot de passe actuel"), { target: { value: actuel } });
  fireEvent.change(screen.getByLabelText("Nouveau mot de passe"), { target: { value: nouveau } });
  fireEvent.click(screen.getByRole("button", { name: "Changer le mot de passe" }));
  await vi.waitFor(() => {
    expect(screen.getByRole("button", { name: "Changer le mot de passe" })).toHaveProperty(
      "disabled",
      false,
    );
  });
}

it("changes the password only with the current one and a long enough new one", async () => {
  connecter("chiffreur");
  const changer = vi
    .fn<(motDePasse: string, nouveau: string) => Promise<void>>()
    .mockRejectedValueOnce(new ErreurService("mot_de_passe_incorrect"))
    .mockResolvedValueOnce(undefined);
  await dessiner(() => <PageMotDePasse changer={changer} />);

  await remplir("ancien mot sûr", "court");
  expect(screen.getByRole("alert").textContent).toBe(
    "Le mot de passe doit compter 10 caractères au moins.",
  );
  expect(changer).not.toHaveBeenCalled();

  await remplir("pas le bon", "nouveau mot sûr");
  await vi.waitFor(() => {
    expect(screen.getByRole("alert").textContent).toBe("Mot de passe actuel incorrect.");
  });

  await remplir("ancien mot sûr", "nouveau mot sûr");
  await vi.waitFor(() => {
    expect(screen.getByRole("status").textContent).toBe(
      "Mot de passe changé. Vos autres sessions sont fermées.",
    );
  });
  expect(changer.mock.calls).toEqual([
    ["pas le bon", "nouveau mot sûr"],
    ["ancien mot sûr", "nouveau mot sûr"],
  ]);
  expect(screen.queryByRole("alert")).toBeNull();
  expect(screen.getByLabelText<HTMLInputElement>("Nouveau mot de passe").value).toBe("");
});
