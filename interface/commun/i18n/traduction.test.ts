// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import { changerLangue, creerTraduction, demarrerTraduction } from "./traduction";

describe("plural choice", () => {
  it.each([
    ["fr", 0, "0 point à vérifier"],
    ["fr", 1, "1 point à vérifier"],
    ["fr", 2, "2 points à vérifier"],
    ["en", 0, "0 points to check"],
    ["en", 1, "1 point to check"],
    ["ar", 0, "لا نقاط للتحقق"],
    ["ar", 1, "نقطة واحدة للتحقق"],
    ["ar", 2, "نقطتان للتحقق"],
    ["ar", 3, "3 نقاط للتحقق"],
    ["ar", 11, "11 نقطة للتحقق"],
    ["ar", 100, "100 نقطة للتحقق"],
  ] as const)("%s with %i", async (langue, count, attendu) => {
    const { t } = await creerTraduction(langue);
    expect(t("affaire.comptes.menuAlertes", { count })).toBe(attendu);
  });

  it("uses the Arabic single text of a key plural in French", async () => {
    const { t } = await creerTraduction("ar");
    expect(t("cycle.incomplet", { count: 3 })).toBe("عدد البنود بلا مبلغ: 3؛ ستُقدَّم دون سعر.");
  });
});

describe("lookup", () => {
  it("falls back to French, then to the key, and inserts values as plain text", async () => {
    const instance = await creerTraduction("en");
    instance.addResource("fr", "translation", "essai.seulementFr", "texte français");
    expect(instance.t("essai.seulementFr")).toBe("texte français");
    expect(instance.t("essai.nullePart")).toBe("essai.nullePart");
    expect(instance.t("cycle.depuis", { date: "<b>1 mai</b>" })).toBe("Since <b>1 mai</b>");
  });

  it("turns an unknown error code into the unexpected-error message", async () => {
    const { t } = await creerTraduction("fr");
    expect(t(["compte.erreurs.inconnu", "compte.erreurs.interne"])).toBe(
      "Erreur inattendue. Réessayez.",
    );
  });
});

describe("document language", () => {
  beforeEach(() => {
    localStorage.clear();
  });

  it.each([
    [null, "fr", "ltr"],
    ["de", "fr", "ltr"],
    ["en", "en", "ltr"],
    ["ar", "ar", "rtl"],
  ])("stored %s starts in %s (%s) and writes nothing", async (stocke, langue, direction) => {
    if (stocke !== null) localStorage.setItem("korvane.langue", stocke);
    await demarrerTraduction();
    expect([document.documentElement.lang, document.documentElement.dir]).toEqual([
      langue,
      direction,
    ]);
    expect(localStorage.getItem("korvane.langue")).toBe(stocke);
  });

  it("switches texts, direction and the stored choice at once", async () => {
    const instance = await demarrerTraduction();
    await changerLangue(instance, "ar");
    expect(instance.t("langue")).toBe("اللغة");
    expect(document.documentElement.dir).toBe("rtl");
    expect(localStorage.getItem("korvane.langue")).toBe("ar");
  });
});
