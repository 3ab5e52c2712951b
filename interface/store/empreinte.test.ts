import { describe, expect, it } from "vitest";
import { empreinte, empreinteDuTexte, EMPREINTE_NULLE, texteCanonique } from "./empreinte";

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
  ])("canonical text: %s", (_titre, contenu, attendu) => {
    expect(texteCanonique(contenu)).toBe(attendu);
    expect(empreinte(contenu)).toBe(empreinteDuTexte(attendu));
  });

  it("is the SHA-256 digest of the canonical text in hexadecimal", () => {
    expect(empreinteDuTexte("null")).toBe(
      "74234e98afe7498fb5daf1f36ac2d78acc339464f950703b8c019892f982b90b",
    );
    expect(EMPREINTE_NULLE).toBe(empreinte(undefined));
  });

  it("gives one fingerprint for equal contents written in another order, another for others", () => {
    expect(empreinte({ x: 1, y: [{ q: 1, p: 2 }] })).toBe(empreinte({ y: [{ p: 2, q: 1 }], x: 1 }));
    expect(empreinte({ x: 1, y: [{ q: 1, p: 2 }] })).not.toBe(empreinte({ x: 1, y: [{ q: 1 }] }));
  });
});
