// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { useConfirmation } from "../../commun/confirmation/confirmation";
import { DialogueConfirmation } from "../../commun/confirmation/DialogueConfirmation";
import { dessiner } from "../../commun/dessin.essai";
import { RACINE } from "../../enregistrements/metre";
import { PRIX_PROJET_VIDE, type PrixPoste } from "../../enregistrements/prix";
import type { EtatRessources } from "../../enregistrements/ressources";
import { ContexteNoyau } from "../../resources/noyauPage";
import { modifierLigne } from "../../resources/ouvrages";
import { useRessources } from "../../resources/ressources";
import { inserer, nouveauLot, nouveauPoste } from "../../takeoff/arbre";
import { useMetre } from "../../takeoff/metre";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { posteDe } from "../composition";
import { useParametres } from "../parametres";
import { usePrix } from "../prix";
import { PanneauDetailPrix } from "./PanneauDetailPrix";

// the page's loader fetches the module by URL; under Node the same build is read from disk
vi.mock("../../valeurs/chargement.page", async () => {
  const { chargerNoyauNode } = await import("../../valeurs/chargement.node");
  const charge = chargerNoyauNode().then(({ fonctions }) => fonctions);
  return { chargerNoyauPage: () => charge };
});

const A = "a1";
let noyau: FonctionsNoyau;

// Cement 2 × (1 + 5 %) × 1000 and a mason 0.5 × 500: 2350 per m³.
const RESSOURCES: EtatRessources = {
  ressources: {
    ciment: {
      id: "ciment",
      code: "MAT-001",
      designation: "Ciment",
      unite: "t",
      nature: "materiau",
    },
    macon: { id: "macon", code: "MO-001", designation: "Maçon", unite: "h", nature: "main_oeuvre" },
  },
  ordreRessources: ["ciment", "macon"],
  bibliotheques: {
    b: {
      id: "b",
      nom: "Abidjan",
      zone: "",
      devise: "XOF",
      periode: "2026",
      prix: {
        ciment: { valeur: "1000", majLe: "2026-01-01" },
        macon: { valeur: "500", majLe: "2026-01-01" },
      },
    },
  },
  ordreBibliotheques: ["b"],
  ouvrages: {
    beton: {
      id: "beton",
      code: "OUV-001",
      designation: "Béton armé",
      unite: "m3",
      lignes: [
        { id: "l1", ressourceId: "ciment", quantite: "2", perte: "5" },
        { id: "l2", ressourceId: "macon", quantite: "0.5", perte: "" },
      ],
    },
  },
  ordreOuvrages: ["beton"],
  bibliothequeActive: "b",
  affectations: {},
  surcharges: {},
};

function preparer(poste: Partial<PrixPoste>, k: Record<string, string> = {}) {
  useMetre.getState().remplacer({
    [A]: inserer(
      inserer(
        { noeuds: {}, enfants: { [RACINE]: [] } },
        { ...nouveauLot("lot", RACINE, "1"), designation: "Gros œuvre" },
        0,
      ),
      { ...nouveauPoste("p", "lot", "1.1"), designation: "Poteaux", unite: "m3" },
      0,
    ),
  });
  useRessources.getState().remplacer(RESSOURCES);
  usePrix.getState().remplacer({
    [A]: { ...PRIX_PROJET_VIDE, k, postes: { p: { ...posteDe(PRIX_PROJET_VIDE, "p"), ...poste } } },
  });
}

/** The panel with the figures the core computes from the stores, as the page passes them. */
function Panneau({
  modifiable = true,
  posteId = "p",
}: {
  modifiable?: boolean;
  posteId?: string | null;
}) {
  const metre = useMetre((etat) => etat.metres[A]);
  const prix = usePrix((etat) => etat.projets[A]);
  const ressources = useRessources((etat) => etat.etat);
  const reponse = noyau.calculProjet(
    {
      affaire: { id: A, statut: "brouillon", devise: "XOF" },
      metre: metre ?? { noeuds: {}, enfants: { [RACINE]: [] } },
      prix: prix ?? null,
      ressources,
      parametres: useParametres.getState(),
    },
    "2026-12-17T00:00:00.000Z",
  );
  return (
    <ContexteNoyau value={noyau}>
      <PanneauDetailPrix
        affaireId={A}
        posteId={posteId}
        modifiable={modifiable}
        figures={reponse.ok ? reponse.resultat : undefined}
      />
      <DialogueConfirmation />
    </ContexteNoyau>
  );
}

const dessinerPanneau = (proprietes: Parameters<typeof Panneau>[0] = {}) =>
  dessiner(() => <Panneau {...proprietes} />);

const pas = () => usePrix.getState().historiques[A]?.passe.length ?? 0;
const posteEnregistre = () => posteDe(usePrix.getState().lire(A), "p");
const cellule = (ligne: string, colonne: string) =>
  document.getElementById(`composition-poste-p-${ligne}-${colonne}`) as HTMLElement;

/** Selects a cell, opens its editor, types and commits with Enter. */
function saisir(ligne: string, colonne: string, texte: string) {
  fireEvent.mouseDown(cellule(ligne, colonne), { button: 0 });
  const capteur = screen.getAllByRole("textbox", { name: "Composition" })[0] as HTMLElement;
  fireEvent.keyDown(capteur, { key: "Enter" });
  const champ = within(cellule(ligne, colonne)).getByRole("textbox");
  fireEvent.change(champ, { target: { value: texte } });
  fireEvent.keyDown(champ, { key: "Enter" });
}

beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
  // the virtual rows need a scrolling box with a size
  Object.defineProperty(HTMLElement.prototype, "clientHeight", { configurable: true, value: 400 });
  Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, value: 800 });
});
beforeEach(() => {
  useParametres.getState().vider();
});
afterEach(() => {
  cleanup();
  useConfirmation.setState({ file: [] });
});

describe("the price breakdown", () => {
  it("asks for an item without one", async () => {
    preparer({ ouvrageId: "beton" });
    await dessinerPanneau({ posteId: null });
    expect(screen.getByText("Sélectionnez un poste pour voir le détail de son prix.")).toBeTruthy();
  });

  it("shows direct cost × numerator / denominator, the exact and the rounded price, and each term", async () => {
    preparer({ ouvrageId: "beton" });
    await dessinerPanneau();
    expect(screen.getByText("Poste 1.1")).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Poteaux" })).toBeTruthy();
    const calcul = screen.getByRole("region", { name: "Calcul du prix" });
    // 2350 × 1.1 / 0.75 = 3446.666…, rounded to 3447 at step 1
    expect(calcul.textContent).toMatch(
      /2\s350\s?F\s?CFA × 1,1 \/ 0,75 =\s*3\s446,67\s?F\s?CFA → 3\s447\s?F\s?CFA/,
    );
    expect(
      within(calcul).getByText("Déboursé sec par nature").nextElementSibling?.textContent,
    ).toBe("Matériau 89,4 % · Main-d'œuvre 10,6 %");
    expect(within(calcul).getByText("Dénominateur").nextElementSibling?.textContent).toBe(
      "1 − (12 + 0 + 3 + 10) %",
    );
    expect(within(calcul).getByText("Bénéfice").nextElementSibling?.textContent).toBe(
      "valeur de l'entreprise",
    );
    expect(within(calcul).getByText("Arrondi").nextElementSibling?.textContent).toBe(
      "au plus proche, pas de 1",
    );
  });

  it.each([
    [
      "an impossible K",
      { fraisGeneraux: "40", fraisAdministratifs: "20", aleas: "20", benefice: "20" },
      "Combinaison impossible",
    ],
    ["a negative profit", { benefice: "-5" }, "Bénéfice négatif"],
  ])("warns of %s", async (_cas, k, alerte) => {
    preparer({ ouvrageId: "beton" }, k);
    await dessinerPanneau();
    expect(screen.getByRole("alert").textContent).toContain(alerte);
  });

  it.each([
    [
      "an assembly item without assembly",
      {},
      "Choisissez un ouvrage, ou changez le mode de chiffrage.",
      "Choisissez un ouvrage dans le tableau pour voir sa composition.",
    ],
    [
      "an entered cost left blank",
      { source: "direct" as const },
      "Pas encore de déboursé sec pour ce poste",
      "Ce poste est chiffré sans composition : son déboursé sec est saisi directement.",
    ],
  ])("without price, says what %s needs", async (_cas, poste, calcul, composition) => {
    preparer(poste);
    await dessinerPanneau();
    expect(screen.getByText(calcul)).toBeTruthy();
    expect(screen.getByText(composition)).toBeTruthy();
  });
});

describe("the project's copy of the composition", () => {
  it("copies the library's lines on the first edit, in one undo step, and goes back after confirming", async () => {
    preparer({ ouvrageId: "beton" });
    await dessinerPanneau();
    expect(screen.getByText("Bibliothèque")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Revenir à la bibliothèque" })).toBeNull();

    saisir("l2", "quantite", "1");
    expect(pas()).toBe(1);
    expect(posteEnregistre().composition).toEqual([
      RESSOURCES.ouvrages.beton?.lignes[0],
      { id: "l2", ressourceId: "macon", quantite: "1", perte: "" },
    ]);
    expect(useRessources.getState().etat.ouvrages.beton).toBe(RESSOURCES.ouvrages.beton);
    expect(screen.getByText("modifié")).toBeTruthy();
    // 2100 + 500 per m³
    expect(screen.getByText(/2\s600/, { selector: "strong bdi" })).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: "Revenir à la bibliothèque" }));
    const dialogue = await screen.findByRole("dialog", {
      name: "Revenir à l'ouvrage de la bibliothèque ?",
    });
    expect(dialogue.textContent).toContain("« Béton armé »");
    fireEvent.click(within(dialogue).getByRole("button", { name: "Revenir à la bibliothèque" }));
    await screen.findByText("Bibliothèque");
    expect(posteEnregistre().composition).toBeNull();
    expect(pas()).toBe(2);
  });

  it("adds a line and removes the selected one through the copy", async () => {
    preparer({ ouvrageId: "beton" });
    await dessinerPanneau();
    const supprimer = screen.getByRole<HTMLButtonElement>("button", { name: "Supprimer la ligne" });
    expect(supprimer.disabled).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "+ Ligne" }));
    expect(posteEnregistre().composition?.length).toBe(3);
    expect(screen.getByText(/1 ligne de composition sans prix/)).toBeTruthy();
    fireEvent.click(supprimer);
    expect(posteEnregistre().composition?.map((l) => l.id)).toEqual(["l1", "l2"]);
    expect(pas()).toBe(2);
  });

  it("announces a new library version, compares it, keeps mine or takes the new one", async () => {
    preparer({ ouvrageId: "beton" });
    await dessinerPanneau();
    saisir("l2", "quantite", "1");
    const mesLignes = posteEnregistre().composition;
    act(() => {
      useRessources
        .getState()
        .appliquer((etat) => modifierLigne(etat, "beton", "l1", { perte: "8" }));
    });
    const avis = await screen.findByRole("status");
    expect(avis.textContent).toContain(
      "L'ouvrage de la bibliothèque a changé depuis votre modification",
    );
    expect(screen.queryByRole("button", { name: "Revenir à la bibliothèque" })).toBeNull();

    fireEvent.click(within(avis).getByRole("button", { name: "Comparer" }));
    const entrees = within(avis)
      .getAllByRole("listitem")
      .map((li) => li.textContent);
    expect(entrees).toEqual(["Modifiée Ciment 2 (+5 %) → 2 (+8 %)", "Modifiée Maçon 1 → 0,5"]);

    fireEvent.click(within(avis).getByRole("button", { name: "Garder ma version" }));
    expect(screen.queryByRole("status")).toBeNull();
    expect(posteEnregistre().composition).toBe(mesLignes);

    act(() => {
      useRessources
        .getState()
        .appliquer((etat) => modifierLigne(etat, "beton", "l1", { perte: "10" }));
    });
    fireEvent.click(await screen.findByRole("button", { name: "Reprendre la nouvelle version" }));
    expect(posteEnregistre().composition).toBeNull();
    expect(screen.getByText("Bibliothèque")).toBeTruthy();
  });

  it("is read-only when the project cannot be edited", async () => {
    preparer({ ouvrageId: "beton", composition: [], empreinteOrigine: "[]" });
    await dessinerPanneau({ modifiable: false });
    expect(screen.getByText("modifié")).toBeTruthy();
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.queryByRole("button")).toBeNull();
    expect(screen.getByRole("grid", { name: "Composition" }).getAttribute("aria-readonly")).toBe(
      "true",
    );
  });

  it("shows the deleted assembly and refuses a line without copy", async () => {
    preparer({ ouvrageId: "parti" });
    await dessinerPanneau();
    expect(screen.getByText("Ouvrage supprimé de la bibliothèque")).toBeTruthy();
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "+ Ligne" }).disabled).toBe(true);
  });
});
