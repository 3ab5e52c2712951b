import { describe, expect, it, vi } from "vitest";
import { pontHote } from "./hote";

describe("pontHote", () => {
  it.each([
    ["a plain browser", {}],
    [
      "another page's handlers",
      { webkit: { messageHandlers: { autre: { postMessage: vi.fn() } } } },
    ],
    ["a handler without postMessage", { webkit: { messageHandlers: { korvane: {} } } }],
  ])("finds no host in %s", (_cas, global) => {
    expect(pontHote(global)).toBeNull();
  });

  it("sends the command and its named arguments to the host's handler", async () => {
    const korvane = { postMessage: vi.fn((message: unknown) => Promise.resolve(message)) };
    const pont = pontHote({ webkit: { messageHandlers: { korvane } } });
    await expect(pont?.appeler("jeton_ecrire", { jeton: "t" })).resolves.toEqual({
      commande: "jeton_ecrire",
      arguments: { jeton: "t" },
    });
    await pont?.appeler("jeton_lire");
    expect(korvane.postMessage).toHaveBeenLastCalledWith({ commande: "jeton_lire", arguments: {} });
  });

  it("turns a handler that throws into a rejection", async () => {
    const korvane = {
      postMessage: () => {
        throw new Error("commande inconnue");
      },
    };
    await expect(
      pontHote({ webkit: { messageHandlers: { korvane } } })?.appeler("ia_lire"),
    ).rejects.toThrow("commande inconnue");
  });
});
