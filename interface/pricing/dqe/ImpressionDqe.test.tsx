// @vitest-environment jsdom
import { cleanup, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { dessiner } from "../../commun/dessin.essai";
import { RACINE, type NoeudMetre } from "../../enregistrements/metre";
import { affaireEnregistree } from "../../projects/exemples";
import { useMetre } from "../../takeoff/metre";
import type { FiguresProjet } from "../../valeurs/chiffrage";
import { ImpressionDqe } from "./ImpressionDqe";
import { lireOptionsImpression, type OptionsImpression } from "./options";

// the page's loader fetches the module by URL; under Node the same build is read from disk
vi.mock("../../valeurs/chargement.page", async () => {
  const { chargerNoyauNode } = await import("../../valeurs/chargement.node");
  const charge = chargerNoyauNode().then(({ fonctions }) => fonctions);
  return { chargerNoyauPage: () => charge };
});

afterEach(cleanup);

describe("print options from the address", () => {
  it.each([
    [{ garde: true }, true],
    [{ garde: "true" }, true],
    [{ garde: 1 }, false],
    [{ garde: "1" }, false],
    [{ garde: "oui" }, false],
    [{}, false],
  ])("%j gives a cover page: %s", (recherche, garde) => {
    expect(lireOptionsImpression(recherche).garde).toBe(garde);
  });
});

const noeud = (n: Partial<NoeudMetre> & Pick<NoeudMetre, "id" | "type">) =>
  ({
    parent: RACINE,
    code: "",
    designation: "",
    unite: "u",
    quantiteSaisie: "",
    origine: "saisie",
    referencePlan: "",
    note: "",
    ...n,
  }) as NoeudMetre;

/** One lot with an item at 12.5 EUR for 1.2345 units, VAT 20 %. */
function dessinerDocument(options: OptionsImpression, client: string | null) {
  const affaire = affaireEnregistree("Lycée Nord", { client, pays: "FR" });
  useMetre.getState().initialiser(affaire.id, {
    noeuds: {
      l: noeud({ id: "l", type: "lot", code: "1", designation: "Gros œuvre" }),
      p: noeud({ id: "p", type: "poste", parent: "l", code: "1.1", designation: "Béton" }),
    },
    enfants: { [RACINE]: ["l"], l: ["p"], p: [] },
  });
  const figures = {
    devise: "EUR",
    decimales: 2,
    tva: "20",
    dqe: { quantites: { p: "1.2345" }, pus: { p: "12.5" } },
    postes: {},
  } as unknown as FiguresProjet;
  return dessiner(() => (
    <ImpressionDqe
      affaire={affaire}
      figures={figures}
      options={options}
      changerOptions={() => undefined}
    />
  ));
}

describe("printable bill of quantities", () => {
  it("prints the cover, the table in the currency's decimals, the totals, the words and the signature", async () => {
    const { container } = await dessinerDocument(
      { garde: true, lettres: true, signature: true },
      "Mairie",
    );
    const garde = container.querySelector(".garde-impression");
    // 1.2345 × 12.5 = 15.43125 → 15.43; VAT 3.086 → 3.09; total 18.52
    expect(garde?.textContent).toContain("Client : Mairie");
    expect(garde?.textContent).toContain("DÉCOMPOSITION DU PRIX GLOBAL ET FORFAITAIRE");
    expect(garde?.textContent.replace(/\s/gu, " ")).toContain("Montant TTC : 18,52 EUR");
    const cellules = [...container.querySelectorAll(".poste-impression td")].map((c) =>
      c.textContent.replace(/\s/gu, " "),
    );
    expect(cellules).toEqual(["1.1", "Béton", "u", "1,235", "12,50", "15,43"]);
    expect(
      [...container.querySelectorAll(".recapitulatif-impression tr")].map((l) =>
        l.textContent.replace(/\s/gu, " "),
      ),
    ).toEqual(["1Gros œuvre15,43", "Total HT15,43", "TVA 20 %3,09", "Total TTC (EUR)18,52"]);
    expect(
      screen.getByText(/^Arrêté le présent devis à la somme de dix-huit euros et/u),
    ).toBeTruthy();
    expect(screen.getByText("Cachet et signature de l'entreprise")).toBeTruthy();
    // lots kept with what follows; the heading rows repeat on every page
    expect(container.querySelector(".lot-impression")).toBeTruthy();
    expect(container.querySelectorAll("thead tr")).toHaveLength(2);
  });

  it("leaves out what the options turn off, and the client line of a project without client", async () => {
    const { container } = await dessinerDocument(
      { garde: false, lettres: false, signature: false },
      null,
    );
    expect(container.querySelector(".garde-impression")).toBeNull();
    expect(container.querySelector(".phrase-impression")).toBeNull();
    expect(container.querySelector(".signature-impression")).toBeNull();
    expect(container.querySelector(".entete-impression-projet small")?.textContent).toBe("");
    const lettres = screen.getByRole<HTMLInputElement>("checkbox", { name: "Montant en lettres" });
    expect([lettres.checked, lettres.disabled]).toEqual([false, false]);
  });
});
