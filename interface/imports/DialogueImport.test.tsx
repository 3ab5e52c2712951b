// @vitest-environment jsdom
// The import dialog over the real core and the take-off store: a bill of quantities read,
// mapped, previewed and imported as one undo step; a refused file changes nothing.
import { act, cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { dessiner } from "../commun/dessin.essai";
import { RACINE, type ArbreMetre } from "../enregistrements/metre";
import { ContexteNoyau } from "../resources/noyauPage";
import { useMetre } from "../takeoff/metre";
import type { DocumentLu, FeuilleLue } from "../valeurs/bureautique";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { ReponseNoyau } from "../valeurs/liaison";
import { ContexteLecteurDocument } from "./contexteLecteur";
import { DialogueImportMetre } from "./DialogueImport";
import { BORDEREAU, PAGE_DE_GARDE, feuilleLue } from "./exemples.essai";
import type { LecteurDocument } from "../valeurs/classeur";

const AFFAIRE = "affaire-import";
let noyau: FonctionsNoyau;
let existant: ArbreMetre;

beforeAll(async () => {
  ({ fonctions: noyau } = await chargerNoyauNode());
  const lot = {
    id: "gros",
    parent: RACINE,
    type: "lot" as const,
    code: "1",
    designation: "Gros œuvre",
  };
  existant = { noeuds: { gros: lot }, enfants: { [RACINE]: ["gros"], gros: [] } };
});

beforeEach(() => {
  useMetre.setState({ metres: { [AFFAIRE]: existant }, historiques: {} });
});

afterEach(cleanup);

const classeur =
  (...feuilles: FeuilleLue[]): LecteurDocument =>
  () =>
    Promise.resolve({ ok: true, resultat: { format: "xlsx", feuilles } });

async function ouvrir(lecteur: LecteurDocument, vide = false) {
  const fermer = vi.fn();
  const importer = vi.fn((change: (arbre: ArbreMetre) => ArbreMetre) => {
    useMetre.getState().appliquer(AFFAIRE, change);
    fermer();
  });
  await dessiner(() => (
    <ContexteNoyau value={noyau}>
      <ContexteLecteurDocument value={lecteur}>
        <DialogueImportMetre vide={vide} fermer={fermer} importer={importer} />
      </ContexteLecteurDocument>
    </ContexteNoyau>
  ));
  return { fermer, importer, dialogue: screen.getByRole("dialog") };
}

async function choisirFichier(nom: string) {
  const entree = screen.getByTestId("fichier-import");
  Object.defineProperty(entree, "files", { value: [new File(["x"], nom)], configurable: true });
  await act(async () => {
    fireEvent.change(entree);
    await Promise.resolve();
  });
}

/** Enter in a field of the form: the step goes on, once the busy mark is gone. */
async function entree(dialogue: HTMLElement) {
  const formulaire = dialogue.querySelector("form");
  if (!formulaire) throw new Error("pas de formulaire");
  fireEvent.submit(formulaire);
  await vi.waitFor(() => {
    expect(formulaire.getAttribute("aria-busy")).toBe("false");
  });
}

it("imports the bill of quantities after the cover page in one undo step", async () => {
  const { dialogue, importer } = await ouvrir(classeur(PAGE_DE_GARDE, BORDEREAU));
  await choisirFichier("dqe.xlsx");

  // columns: the second sheet, its header row and the four fields with letters and headers
  expect(screen.getByRole("combobox", { name: "Feuille" })).toHaveProperty("value", "1");
  expect(screen.getByRole("spinbutton", { name: "Ligne d'en-tête" })).toHaveProperty("value", "3");
  const designation = screen.getByRole("combobox", { name: "Désignation" });
  expect(within(designation).getByRole("option", { selected: true }).textContent).toBe(
    "B · \u2068Désignation des ouvrages\u2069",
  );
  expect(screen.getByRole("columnheader", { name: "D · Quantité" })).toBeTruthy();
  expect(screen.getByText("Béton armé").closest("tr")?.dataset.gras).toBe("true");

  await entree(dialogue);
  expect(screen.getByText("3 lots, 4 postes, 3 lignes de total ignorées, 2 alertes.")).toBeTruthy();
  expect(screen.getByText("Quantité illisible")).toBeTruthy();
  expect(
    screen.getByRole("radio", { name: "Ajouter à la suite du métré existant" }),
  ).toHaveProperty("checked", true);

  await entree(dialogue);
  expect(importer).toHaveBeenCalledTimes(1);
  const arbre = useMetre.getState().lire(AFFAIRE);
  expect(arbre.enfants[RACINE]).toHaveLength(3);
  expect(Object.keys(arbre.noeuds)).toHaveLength(8);
  useMetre.getState().annuler(AFFAIRE);
  expect(useMetre.getState().lire(AFFAIRE)).toBe(existant);
  expect(useMetre.getState().peutAnnuler(AFFAIRE)).toBe(false);
});

it("goes on only with a designation column", async () => {
  const { dialogue } = await ouvrir(classeur(BORDEREAU));
  await choisirFichier("dqe.xlsx");
  fireEvent.change(screen.getByRole("combobox", { name: "Désignation" }), {
    target: { value: "" },
  });
  expect(screen.getByText("Indiquez la colonne de désignation.")).toBeTruthy();
  expect(screen.getByRole("button", { name: "Suivant" })).toHaveProperty("disabled", true);
  await entree(dialogue);
  expect(screen.getByRole("button", { name: "Suivant" })).toBeTruthy();
});

it("previews 500 rows, imports all 501, replaces an empty take-off without asking", async () => {
  const lignes = [
    ["Désignation", "U", "Qté"],
    ...Array.from({ length: 501 }, (_, i) => [`Poste ${i + 1}`, "m", "1"]),
  ];
  useMetre.setState({ metres: {}, historiques: {} });
  const { dialogue } = await ouvrir(classeur(feuilleLue("Long", lignes)), true);
  await choisirFichier("long.xlsx");
  await entree(dialogue);
  expect(
    screen.getByText("Aperçu limité aux 500 premières lignes ; tout sera importé."),
  ).toBeTruthy();
  expect(dialogue.querySelectorAll(".import-classement tbody tr")).toHaveLength(500);
  expect(screen.queryByRole("radio", { name: "Remplacer le métré existant" })).toBeNull();
  await entree(dialogue);
  expect(useMetre.getState().lire(AFFAIRE).enfants[RACINE]).toHaveLength(501);
});

it("tells how many rows and columns the reader left out", async () => {
  await ouvrir(classeur(feuilleLue("Grand", [["N°", "Désignation"]], { lignes: 12, colonnes: 1 })));
  await choisirFichier("grand.xlsx");
  expect(screen.getByRole("note").textContent).toBe(
    "12 lignes au-delà de la 20 000e n'ont pas été lues : elles ne seront pas importées." +
      "1 colonne au-delà de la 60e (BH) n'a pas été lue.",
  );
});

it.each<[string, LecteurDocument, string]>([
  [
    "a refused file",
    () =>
      Promise.resolve<ReponseNoyau<DocumentLu>>({
        ok: false,
        erreur: { code: "format_inconnu", message: "" },
      }),
    "Impossible de lire ce fichier. Formats acceptés : .xlsx et .xlsm. Un fichier Excel 97-2003 (.xls) doit être réenregistré en .xlsx.",
  ],
  [
    "a reader that cannot load",
    () => Promise.reject(new Error("wasm")),
    "Le lecteur Excel n'a pas pu se charger. Rechargez l'application, puis réessayez.",
  ],
])(
  "%s shows its message, stays on the file step and changes nothing",
  async (_cas, lecteur, message) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { importer } = await ouvrir(lecteur);
    await choisirFichier("faux.xlsx");
    expect(screen.getByRole("alert").textContent).toBe(message);
    expect(screen.getByText("faux.xlsx")).toBeTruthy();
    expect(screen.getByRole("listitem", { current: "step" }).textContent).toBe("1. Fichier");
    expect(importer).not.toHaveBeenCalled();
    expect(useMetre.getState().lire(AFFAIRE)).toBe(existant);
    vi.restoreAllMocks();
  },
);

it("closes on Escape and offers only the manual wizard", async () => {
  const { dialogue, fermer } = await ouvrir(classeur(BORDEREAU));
  expect(screen.getByRole("radio", { name: /Assistant manuel/ })).toHaveProperty("checked", true);
  expect(screen.getByRole("radio", { name: /Analyse par l'IA/ })).toHaveProperty("disabled", true);
  expect(screen.getByRole("radio", { name: /Plan ou maquette/ })).toHaveProperty("disabled", true);
  fireEvent(dialogue, new Event("cancel", { cancelable: true }));
  expect(fermer).toHaveBeenCalledTimes(1);
  expect(useMetre.getState().lire(AFFAIRE)).toBe(existant);
});
