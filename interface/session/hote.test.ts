import { describe, expect, it, vi } from "vitest";
import { pontHote } from "./hote";

describe("pontHote", () => {
  it.each([
    ["a plain browser", {}],
    [
      "a bare message handler",
      { webkit: { messageHandlers: { korvane: { postMessage: vi.fn() } } } },
    ],
    ["a bridge without postMessage", { korvanePont: {} }],
  ])("finds no host in %s", (_cas, global) => {
    expect(pontHote(global)).toBeNull();
  });

  it("sends the command and its named arguments to the host's handler", async () => {
    const korvanePont = { postMessage: vi.fn((message: unknown) => Promise.resolve(message)) };
    const pont = pontHote({ korvanePont });
    await expect(pont?.appeler("jeton_ecrire", { jeton: "t" })).resolves.toEqual({
      commande: "jeton_ecrire",
      arguments: { jeton: "t" },
    });
    await pont?.appeler("jeton_lire");
    expect(korvanePont.postMessage).toHaveBeenLastCalledWith({
      commande: "jeton_lire",
      arguments: {},
    });
  });

  it("turns a handler that throws into a rejection", async () => {
    const korvanePont = {
      postMessage: () => {
        throw new Error("commande inconnue");
      },
    };
    await expect(pontHote({ korvanePont })?.appeler("ia_lire")).rejects.toThrow(
      "commande inconnue",
    );
  });
});
