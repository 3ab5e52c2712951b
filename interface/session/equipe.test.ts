import { describe, expect, it } from "vitest";
import { creerEquipe } from "./equipe";
import { creerClientService, ErreurService } from "./service";

function equipeRepondant(corps: unknown) {
  return creerEquipe(
    creerClientService({
      base: "korvane://app/api",
      jeton: { charger: () => Promise.resolve(), courant: () => "t0k" },
      fetch: () =>
        Promise.resolve(
          new Response(JSON.stringify(corps), {
            status: 201,
            headers: { "content-type": "application/json" },
          }),
        ),
    }),
  );
}

describe("invitations", () => {
  it("give the link the service built from its public address, not the page's origin", async () => {
    const lien = "https://korvane.exemple/invitation/j3t0n";
    await expect(
      equipeRepondant({ jeton: "j3t0n", lien }).inviter("a@b.ci", "lecteur"),
    ).resolves.toBe(lien);
  });

  it("refuse an answer without a link", async () => {
    await expect(equipeRepondant({ jeton: "j3t0n" }).inviter("a@b.ci", "lecteur")).rejects.toEqual(
      new ErreurService("interne"),
    );
  });
});
