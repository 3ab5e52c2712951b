import { describe, expect, it } from "vitest";
import { creerTraduction } from "../i18n/traduction";
import { rapportErreur } from "./rapport";

describe("error report", () => {
  it("has four labelled lines, then a blank line and the stack when there is one", async () => {
    const { t } = await creerTraduction("fr");
    const contexte = { t, page: "/affaires/x", date: "2025-01-01T00:00:00.000Z", navigateur: "UA" };
    const erreur = new Error("boum");
    erreur.stack = "Error: boum\n    at vue";
    expect(rapportErreur(erreur, contexte)).toBe(
      "Message : boum\nPage : /affaires/x\nDate : 2025-01-01T00:00:00.000Z\nNavigateur : UA\n\n" +
        "Error: boum\n    at vue",
    );
    expect(rapportErreur("texte seul", contexte).split("\n")).toHaveLength(4);
  });
});
