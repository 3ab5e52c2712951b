// @vitest-environment jsdom
// The budget page over the real core: costs entered by the keyboard and pasted, the rows, the
// indicators and the variances they give.
import { cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, expect, it } from "vitest";
import { dessiner } from "../../commun/dessin.essai";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { EntreesProjet } from "../../valeurs/chiffrage";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { useCouts } from "../couts";
import { affaire, METRE, PARAMETRES, PRIX, RESSOURCES } from "../exemples.essai";
import { PageBudget } from "./PageBudget";

let noyau: FonctionsNoyau;
let entrees: EntreesProjet;

beforeAll(async () => {
  ({ fonctions: noyau } = await chargerNoyauNode());
  const projet = {
    affaire: affaire("B", "Lycée", "execution"),
    metre: METRE,
    prix: PRIX,
    ressources: RESSOURCES,
    parametres: PARAMETRES,
  };
  const fige = noyau.figer(projet, "2026-11-01T00:00:00.000Z");
  if (!fige.ok) throw new Error(JSON.stringify(fige.erreur));
  entrees = { ...projet, prix: fige.resultat };
});

beforeEach(() => {
  useCouts.getState().supprimerAffaire("B");
});
afterEach(cleanup);

const espaces = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ");

async function ouvrir(propres: Partial<EntreesProjet> = {}) {
  let compteur = 0;
  await dessiner(() => (
    <PageBudget
      entrees={{ ...entrees, ...propres }}
      noyau={noyau}
      modifiable
      aujourdhui="2026-12-17"
      nouvelId={() => `c${String((compteur += 1))}`}
    />
  ));
  const rangees = () =>
    [...document.querySelectorAll(".tableau-budget tr")]
      .slice(1)
      .map((tr) => [...tr.querySelectorAll("th, td")].map((c) => espaces(c.textContent)));
  const indicateur = (nom: string) =>
    espaces(document.querySelector(`[data-indicateur=${nom}]`)?.textContent ?? "");
  return { rangees, indicateur };
}

it("stays closed on a project whose prices are not frozen, whatever its status", async () => {
  await ouvrir({ prix: PRIX });
  expect(
    screen.getByText(/Le budget d'exécution s'ouvre quand le marché est obtenu/u),
  ).toBeTruthy();
  cleanup();
  await ouvrir({ affaire: affaire("B", "Lycée", "remise") });
  expect(document.querySelector(".tableau-budget")).toBeNull();
});

it("adds a cost with Enter, then a pasted block, and shows variances and projected cost", async () => {
  const { rangees, indicateur } = await ouvrir();
  expect(rangees()).toEqual([
    ["1 Gros œuvre", "20 000 F CFA", "—", "", ""],
    ["Matériaux", "20 000 F CFA", "—", "", "0 %"],
  ]);
  const libelle = screen.getByRole("textbox", { name: "Libellé (fournisseur, objet)" });
  const montant = screen.getByRole("textbox", { name: "Montant HT" });
  fireEvent.change(libelle, { target: { value: "Acier HA 12" } });
  fireEvent.change(montant, { target: { value: "15 000" } });
  fireEvent.submit(montant);
  expect(useCouts.getState().lire("B")).toMatchObject([
    { date: "2026-12-17", libelle: "Acier HA 12", montant: "15000", lotId: "L", id: "c1" },
  ]);
  // label and amount cleared, ready for the next one
  expect([(libelle as HTMLInputElement).value, (montant as HTMLInputElement).value]).toEqual([
    "",
    "",
  ]);

  // one unreadable row: nothing is added and the row is named
  const coller = (texte: string) => {
    fireEvent.paste(libelle, { clipboardData: { getData: () => texte } });
  };
  coller("02/12/2026\tAcier HA 8\t\t1\tMatériaux\t7 000\n03/12/2026\tGrue\tF-3\t\tMatériel\tdeux");
  expect(screen.getByRole("alert").textContent).toContain(
    "Ligne 2 : montant illisible ou négatif « deux »",
  );
  expect(useCouts.getState().lire("B")).toHaveLength(1);

  coller(
    "02/12/2026\tAcier HA 8\t\t1\tMatériaux\t7 000\n03/12/2026\tGrue\tF-3\tHors lot\tMatériel\t2 500,50",
  );
  expect(screen.getByRole("status").textContent).toBe("Coûts ajoutés depuis le presse-papiers : 2");
  expect(rangees()).toEqual([
    ["1 Gros œuvre", "20 000 F CFA", "22 000 F CFA", "+2 000 F CFADépassement", ""],
    ["Matériaux", "20 000 F CFA", "22 000 F CFA", "+2 000 F CFADépassement", "110 % Dépassement"],
    ["Hors lot", "0 F CFA", "2 501 F CFA", "+2 501 F CFADépassement", ""],
    ["Matériel", "0 F CFA", "2 501 F CFA", "+2 501 F CFADépassement", ""],
  ]);
  // projected: 22 000 + 2 500.50 against a contract of 20 000
  expect(indicateur("projete")).toBe("Coût projeté24 501 F CFA");
  expect(indicateur("margePrevue")).toBe("Marge prévue0 F CFA");
  expect(indicateur("margeProjetee")).toBe("Marge projetée-4 501 F CFADépassement : 4 501 F CFA");

  // the last added is listed first; changing it goes through the same line
  const liste = document.querySelector(".tableau-couts tbody") as HTMLElement;
  const premiere = within(liste).getAllByRole("row")[0] as HTMLElement;
  expect(espaces(premiere.textContent)).toContain("Grue · F-3");
  fireEvent.click(within(premiere).getByRole("button", { name: "Modifier ce coût" }));
  fireEvent.change(montant, { target: { value: "500" } });
  fireEvent.submit(montant);
  expect(indicateur("reel")).toBe("Dépensé22 500 F CFA");
  fireEvent.click(within(premiere).getByRole("button", { name: "Supprimer ce coût" }));
  expect(
    useCouts
      .getState()
      .lire("B")
      .map((c) => c.libelle),
  ).toEqual(["Acier HA 12", "Acier HA 8"]);
});
