// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from "@testing-library/react";
import ExcelJS from "exceljs";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { dessiner } from "../../commun/dessin.essai";
import type { EtatRessources } from "../../enregistrements/ressources";
import type { LigneTarifAnalysee } from "../../valeurs/bureautique";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { etatAvec } from "../exemples";
import { ContexteNoyau } from "../noyauPage";
import { definirPrixBibliotheque } from "../prixBibliotheque";
import { DialogueTarif } from "./DialogueTarif";

// the page's loader fetches the module by URL; under Node the same build is read from disk
vi.mock("../../valeurs/chargement.page", async () => {
  const { chargerNoyauNode } = await import("../../valeurs/chargement.node");
  const charge = chargerNoyauNode();
  return { chargerLiaisonPage: () => charge.then(({ noyau }) => noyau) };
});

let noyau: FonctionsNoyau;
let classeur: File;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
  const ecrit = new ExcelJS.Workbook();
  const feuille = ecrit.addWorksheet("Tarif 2026");
  feuille.addRows([
    ["SOTICI — tarif public"],
    [],
    ["Réf.", "Désignation des ouvrages", "Unité", "P.U. HT"],
    ["MAT-001", "Ciment CPJ 45", "t", 1150],
    ["MAT-002", "Sable lagunaire", "m3", 1250],
    ["", "Fer HA 10 en barre", "kg", 450],
    ["PT-70", "Pointes de 70", "kg", 2000],
    ["MAT-004", "Gravier 5/15", "t", 1000],
    ["", "Total", "", "-"],
  ]);
  classeur = new File([await ecrit.xlsx.writeBuffer()], "sotici-2026.xlsx");
});
afterEach(cleanup);

/** Each priced 1 000 in library A but the iron bar, priced 500. */
function catalogue(): EtatRessources {
  const etat = etatAvec([
    { id: "ciment", code: "MAT-001", designation: "Ciment CPJ 45", unite: "t" },
    { id: "sable", code: "MAT-002", designation: "Sable lagunaire", unite: "m3" },
    { id: "fer", code: "MAT-003", designation: "Fer HA 10", unite: "kg" },
    { id: "gravier", code: "MAT-004", designation: "Gravier 5/15", unite: "t" },
  ]);
  const prix = { ciment: "1000", sable: "1000", fer: "500", gravier: "1000" };
  return definirPrixBibliotheque(etat, "A", prix, "2026-01-01T00:00:00.000Z");
}

async function ouvrir(fichier = classeur) {
  const etat = catalogue();
  const bibliotheque = etat.bibliotheques.A;
  if (!bibliotheque) throw new Error("A");
  const appliquer = vi.fn<(l: readonly LigneTarifAnalysee[], n: string, f: string) => void>();
  await dessiner(() => (
    <ContexteNoyau value={noyau}>
      <DialogueTarif
        etat={etat}
        bibliotheque={bibliotheque}
        appliquer={appliquer}
        fermer={() => undefined}
      />
    </ContexteNoyau>
  ));
  fireEvent.change(screen.getByLabelText(/Choisir un fichier Excel de prix/), {
    target: { files: [fichier] },
  });
  return appliquer;
}

const bouton = (nom: string | RegExp) => screen.getByRole("button", { name: nom });
const appliquerBouton = () => bouton(/^Appliquer/) as HTMLButtonElement;
const lignesMontrees = () =>
  screen
    .getAllByRole("checkbox")
    .map((c) => [c.getAttribute("aria-label"), (c as HTMLInputElement).checked]);

describe("the supplier price list import", () => {
  it("classifies the rows, counts each filter and ticks only the safe changes", async () => {
    await ouvrir();
    await screen.findByText("Tout (4)");
    for (const libelle of ["À vérifier (1)", "Hausses (2)", "Baisses (1)", "Nouveaux prix (1)"])
      expect(bouton(libelle)).toBeTruthy();
    expect(screen.getByText("Prix inchangés : 1")).toBeTruthy();
    expect(screen.getByText("sotici-2026.xlsx", { exact: false })).toBeTruthy();
    expect(lignesMontrees()).toEqual([
      ["Sable lagunaire", false],
      ["Ciment CPJ 45", true],
      ["Fer HA 10 en barre", false],
      ["Pointes de 70", true],
    ]);
    const sable = screen.getByRole("checkbox", { name: "Sable lagunaire" }).closest("tr");
    expect(sable?.className).toBe("ligne-alerte");
    expect(
      within(sable as HTMLElement)
        .getByRole("img")
        .getAttribute("aria-label"),
    ).toBe("Écart de plus de 20\u00a0% : erreur de saisie ou d'unité possible");
    const fer = screen.getByRole("checkbox", { name: "Fer HA 10 en barre" }).closest("tr");
    expect(fer?.textContent).toContain("reconnue par la désignation, à vérifier");
    expect((fer?.textContent ?? "").replace(/\s/gu, " ")).toContain("-10,0 %");
    expect(appliquerBouton().textContent).toBe("Appliquer (2)");
  });

  it("ticks and unticks only the shown rows, and applies the ticked changes", async () => {
    const appliquer = await ouvrir();
    await screen.findByText("Tout (4)");
    fireEvent.click(bouton("À vérifier (1)"));
    expect(lignesMontrees()).toEqual([["Sable lagunaire", false]]);
    fireEvent.click(bouton("Tout retenir"));
    expect(appliquerBouton().textContent).toBe("Appliquer (3)");
    fireEvent.click(bouton("Tout (4)"));
    fireEvent.click(bouton("Tout décocher"));
    expect(appliquerBouton().disabled).toBe(true);
    fireEvent.click(screen.getByRole("checkbox", { name: "Pointes de 70" }));
    fireEvent.change(screen.getByLabelText("Nature des nouvelles ressources"), {
      target: { value: "materiel" },
    });
    fireEvent.click(appliquerBouton());
    expect(appliquer).toHaveBeenCalledOnce();
    const [lignes, nature, fichier] = appliquer.mock.calls[0] ?? [];
    expect(lignes?.map((l) => [l.designation, l.statut, l.prix])).toEqual([
      ["Pointes de 70", "nouvelle", "2000"],
    ]);
    expect([nature, fichier]).toEqual(["materiel", "sotici-2026.xlsx"]);
  });

  it("re-analyses when a column changes, resetting the ticks", async () => {
    await ouvrir();
    await screen.findByText("Tout (4)");
    const prix = screen.getByLabelText("Prix");
    expect(
      within(prix)
        .getAllByRole("option")
        .map((o) => o.textContent),
    ).toEqual([
      "— aucune —",
      "A · \u2068Réf.\u2069",
      "B · \u2068Désignation des ouvrages\u2069",
      "C · \u2068Unité\u2069",
      "D · \u2068P.U. HT\u2069",
    ]);
    fireEvent.click(bouton("Tout décocher"));
    fireEvent.change(prix, { target: { value: "" } });
    expect(
      screen.getByText(
        "Aucune ligne avec une désignation et un prix lisible : vérifiez les colonnes.",
      ),
    ).toBeTruthy();
    expect(appliquerBouton().disabled).toBe(true);
    fireEvent.change(prix, { target: { value: "3" } });
    await screen.findByText("Tout (4)");
    expect(appliquerBouton().textContent).toBe("Appliquer (2)");
  });

  it("says how many rows past the reader's limit were not read", async () => {
    const ecrit = new ExcelJS.Workbook();
    const feuille = ecrit.addWorksheet("Long");
    feuille.addRows([
      ["Désignation", "Prix"],
      ["Ciment CPJ 45", 1150],
    ]);
    for (let n = 3; n <= 20_012; n++) feuille.getCell(n, 5).value = "·";
    await ouvrir(new File([await ecrit.xlsx.writeBuffer()], "long.xlsx"));
    // a large file: the reading takes a while under jsdom
    await screen.findByText("Tout (1)", {}, { timeout: 15_000 });
    expect(screen.getByRole("status").textContent).toBe(
      "Lignes non lues au-delà des 20 000 premières : 12.",
    );
  });

  it("says a file cannot be read and stays on the file step", async () => {
    await ouvrir(new File(["Réf;Prix"], "tarif.csv"));
    await screen.findByRole("alert");
    expect(screen.getByRole("alert").textContent).toBe(
      "Impossible de lire ce fichier. Formats acceptés : .xlsx et .xlsm. Un fichier Excel 97-2003 (.xls) doit être réenregistré en .xlsx.",
    );
    expect(screen.getByLabelText(/Choisir un fichier Excel de prix/)).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Autre fichier" })).toBeNull();
  });
});
