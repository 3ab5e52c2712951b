import { describe, expect, it } from "vitest";
import { empreinte } from "./empreinte";

describe("fingerprints", () => {
  it.each([
    [
      "sorted keys at every depth",
      { b: 1, a: { d: [2, "x"], c: null } },
      '{"a":{"c":null,"d":[2,"x"]},"b":1}',
    ],
    ["undefined fields left out", { a: undefined, b: "1" }, '{"b":"1"}'],
    ["absent content", undefined, "null"],
    ["text escaped as JSON", 'a"é', '"a\\"é"'],
  ])("%s", (_titre, contenu, attendu) => {
    expect(empreinte(contenu)).toBe(attendu);
  });

  it("gives one text for equal contents written in another order", () => {
    expect(empreinte({ x: 1, y: [{ q: 1, p: 2 }] })).toBe(empreinte({ y: [{ p: 2, q: 1 }], x: 1 }));
  });
});
