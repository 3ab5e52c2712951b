import { describe, expect, it, vi } from "vitest";
import type { ReponseNoyau } from "../valeurs/liaison";
import { calculsGelDuNoyau } from "./calculsGel";
import type { EntreeGel } from "./cycle";

const refus = { ok: false, erreur: { code: "entree", message: "prix illisible" } } as const;
const entree = {} as EntreeGel;

describe("the core's freeze as the lifecycle sees it", () => {
  it.each<[string, ReponseNoyau<unknown>, unknown]>([
    ["a computed value is passed on", { ok: true, resultat: { devise: "XOF" } }, { devise: "XOF" }],
    ["no bill of quantities gives no version", { ok: true, resultat: null }, undefined],
    [
      "a refused computation gives no version and the refusal, said on the console",
      refus,
      undefined,
    ],
  ])("%s", (_cas, reponse, attendu) => {
    const console_ = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const calculs = calculsGelDuNoyau({
      figer: () => reponse as never,
      photographieDqe: () => reponse as never,
    });
    expect(calculs.photographieDqe(entree)).toEqual(attendu);
    expect(calculs.figer(entree, "2026-05-01T08:00:00.000Z")).toEqual(reponse);
    expect(console_).toHaveBeenCalledTimes(reponse.ok ? 0 : 2);
  });
});
