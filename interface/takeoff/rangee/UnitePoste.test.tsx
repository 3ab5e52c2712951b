import { renderToStaticMarkup } from "react-dom/server";
import { I18nextProvider } from "react-i18next";
import { beforeAll, describe, expect, it } from "vitest";
import { creerTraduction, type CodeLangue } from "../../commun/i18n/traduction";
import type { Poste } from "../../enregistrements/metre";
import { nouveauPoste } from "../arbre";
import type { CalculsMetre } from "../calculs";
import { calculsNode } from "../noyau.essai";
import { useTextesRangee } from "./textes";
import { UnitePoste } from "./UnitePoste";

let calculs: CalculsMetre;
beforeAll(async () => {
  calculs = await calculsNode();
});

function Cellule({ poste, langue }: { poste: Poste; langue: CodeLangue }) {
  return <UnitePoste poste={poste} calculs={calculs} textes={useTextesRangee(langue)} />;
}

/** The unit's name and how its lines compute, as the tooltip shows them. */
async function infobulle(unite: string, langue: CodeLangue) {
  const traduction = await creerTraduction(langue);
  const balisage = renderToStaticMarkup(
    <I18nextProvider i18n={traduction}>
      <Cellule poste={{ ...nouveauPoste("p", "l"), unite }} langue={langue} />
    </I18nextProvider>,
  );
  const attribut = (nom: string) => new RegExp(` ${nom}="([^"]*)"`).exec(balisage)?.[1];
  return [attribut("data-infobulle"), attribut("data-infobulle-detail")];
}

describe("unit tooltip", () => {
  it.each<[CodeLangue, string, string, string]>([
    ["fr", "m²", "mètre carré", "Lignes de calcul : Nb × L × l"],
    ["en", "m²", "square metre", "Measurement lines: Qty × L × W"],
    ["ar", "m²", "متر مربع", "أسطر الحساب: العدد × طول × عرض"],
    ["en", "u", "unit", "Measurement lines: Qty"],
    ["ar", "m3", "متر مكعب", "أسطر الحساب: العدد × طول × عرض × ارتفاع"],
  ])("names the count and dimensions in %s for %s", async (langue, unite, nom, calcul) => {
    expect(await infobulle(unite, langue)).toEqual([nom, calcul]);
  });
});
