// @vitest-environment jsdom
import { ARBRE_VIDE } from "../../enregistrements/metre";
import { cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { connecter, dessiner } from "../../commun/dessin.essai";
import { PRIX_PROJET_VIDE, type PrixProjet } from "../../enregistrements/prix";
import type { EtatRessources } from "../../enregistrements/ressources";
import { creerBibliotheque, definirPrixProjet } from "../../resources/bibliotheques";
import { etatAvec } from "../../resources/exemples";
import { ContexteNoyau } from "../../resources/noyauPage";
import { definirPrixBibliotheque } from "../../resources/prixBibliotheque";
import { useRessources } from "../../resources/ressources";
import { construire, lot, poste } from "../../takeoff/exemples";
import { useMetre } from "../../takeoff/metre";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { usePrix } from "../prix";
import { VueRessourcesProjet } from "./VueRessourcesProjet";

// the page's loader fetches the module by URL; under Node the same build is read from disk
vi.mock("../../valeurs/chargement.page", async () => {
  const { chargerNoyauNode } = await import("../../valeurs/chargement.node");
  const charge = chargerNoyauNode().then(({ fonctions }) => fonctions);
  return { chargerNoyauPage: () => charge };
});

let noyau: FonctionsNoyau;
beforeAll(async () => {
  noyau = (await chargerNoyauNode()).fonctions;
});

const MAINTENANT = new Date("2026-06-01T10:00:00.000Z");

/** Ciment (priced 9 months ago), sable and gravier used by the project's assembly, bois unused;
 * library A (default) prices ciment and sable, library B prices gravier. */
function etatProjet(): EtatRessources {
  let etat = etatAvec([
    { id: "ciment", code: "MAT-001", designation: "Ciment", unite: "t" },
    { id: "sable", code: "MAT-002", designation: "Sable", unite: "m3" },
    { id: "gravier", code: "MAT-003", designation: "Gravier", unite: "m3" },
    { id: "bois", code: "MAT-004", designation: "Bois", unite: "m3" },
  ]);
  etat = definirPrixBibliotheque(etat, "A", { ciment: "95000" }, "2025-09-01T00:00:00.000Z");
  etat = definirPrixBibliotheque(etat, "A", { sable: "20000" }, "2026-05-01T00:00:00.000Z");
  etat = creerBibliotheque(etat, "B", { nom: "Bouaké" });
  etat = definirPrixBibliotheque(
    etat,
    "B",
    { gravier: "12500" },
    "2026-04-01T00:00:00.000Z",
    "tarif",
  );
  const lignes = ["ciment", "sable", "gravier"].map((ressourceId, i) => ({
    id: `l${String(i)}`,
    ressourceId,
    quantite: "1",
    perte: "0",
  }));
  return {
    ...etat,
    ouvrages: { o: { id: "o", code: "OUV-001", designation: "Béton", unite: "m3", lignes } },
    ordreOuvrages: ["o"],
  };
}

const PRIX: PrixProjet = {
  ...PRIX_PROJET_VIDE,
  postes: {
    p: {
      source: "ouvrage",
      ouvrageId: "o",
      composition: null,
      empreinteOrigine: null,
      debourse: "",
      benefice: "",
    },
  },
};

beforeEach(() => {
  // the grid draws the rows that fit its height, which the test document does not lay out
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(600);
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(1200);
  connecter("chiffreur");
  useRessources.getState().remplacer(etatProjet());
  useMetre.getState().remplacer({ P: construire([lot("l", {}, [poste("p")])]) });
  usePrix.getState().remplacer({ P: PRIX });
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

/** The old prices the project's figures count: the core's count over the stores' records. */
function prixAnciens(): number {
  const reponse = noyau.nombrePrixAnciens(
    {
      metre: useMetre.getState().metres.P ?? ARBRE_VIDE,
      prix: usePrix.getState().projets.P ?? null,
      ressources: useRessources.getState().etat,
    },
    "P",
    MAINTENANT.toISOString(),
  );
  if (!reponse.ok) throw new Error(reponse.erreur.message);
  return reponse.resultat;
}

const vue = (modifiable: boolean) => () => (
  <ContexteNoyau value={noyau}>
    <VueRessourcesProjet
      affaireId="P"
      modifiable={modifiable}
      devise="XOF"
      prixAnciens={prixAnciens()}
      maintenant={() => MAINTENANT}
    />
  </ContexteNoyau>
);

const cellule = (designation: string, colonne: string) => {
  const rangee = screen.getByText(designation).closest('[role="row"]');
  if (!(rangee instanceof HTMLElement)) throw new Error(designation);
  const trouvee = rangee.querySelector(`[data-colonne="${colonne}"]`);
  return (trouvee?.textContent ?? "").replace(/\s/gu, " ");
};

it("shows each needed resource with the price it resolves, the gap and its origin", async () => {
  useRessources.getState().appliquer((etat) => definirPrixProjet(etat, "P", "sable", "18000"));
  await dessiner(vue(true), "/affaires/P/bibliotheque");
  await screen.findByText("Ciment");
  expect(screen.queryByText("Bois")).toBeNull();
  expect(cellule("Ciment", "bibliotheque")).toBe("95 000 F CFA");
  expect(cellule("Ciment", "source")).toBe("Saisi⚠ 1 sept. 2025");
  expect(cellule("Sable", "projet")).toBe("18 000 F CFA");
  expect(cellule("Sable", "ecart")).toBe("-10,0 %");
  expect(cellule("Sable", "source")).toBe("Propre au projet");
  expect(cellule("Gravier", "bibliotheque")).toBe("—");
  expect(cellule("Gravier", "source")).toBe("⚠ Sans prix, utilisée");
  expect(screen.getByText("3 ressources utilisées par le projet, dont 1 sans prix")).toBeTruthy();
  expect(screen.getByText("⚠ Prix non revus depuis six mois : 1")).toBeTruthy();
  expect(screen.getByText("1 prix propre au projet")).toBeTruthy();
  expect(screen.getByText("Devise XOF : celle de la bibliothèque du projet")).toBeTruthy();

  // project prices only: the library columns go, the project's own currency applies
  fireEvent.change(screen.getByLabelText("Bibliothèque du projet"), { target: { value: "" } });
  await screen.findByText("3 ressources utilisées par le projet, dont 2 sans prix");
  expect(screen.queryByText("Prix bibliothèque")).toBeNull();
  expect(
    screen.getByText("Devise XOF : celle du projet, sa bibliothèque n'en fixant pas"),
  ).toBeTruthy();
  useRessources.getState().annuler();
  await screen.findByText("3 ressources utilisées par le projet, dont 1 sans prix");
});

it("completes the missing price from another library into the project's library in one undo step", async () => {
  await dessiner(vue(true), "/affaires/P/bibliotheque");
  fireEvent.click(await screen.findByRole("button", { name: "Compléter le prix manquant" }));
  const dialogue = within(screen.getByRole("dialog"));
  expect(dialogue.getByText("(Bouaké · 1 avr. 2026)")).toBeTruthy();
  const champ = dialogue.getByLabelText<HTMLInputElement>("Prix retenu Gravier");
  expect(champ.value).toBe("12500");
  expect(dialogue.getByRole<HTMLInputElement>("radio", { name: /Abidjan/ }).checked).toBe(true);
  fireEvent.click(dialogue.getByRole("button", { name: "Enregistrer 1 prix" }));

  await screen.findByText("3 ressources utilisées par le projet, dont 0 sans prix");
  expect(useRessources.getState().etat.bibliotheques.A?.prix.gravier).toMatchObject({
    valeur: "12500",
    source: "tarif",
    majLe: MAINTENANT.toISOString(),
  });
  useRessources.getState().annuler();
  await screen.findByText("3 ressources utilisées par le projet, dont 1 sans prix");
  expect(useRessources.getState().etat.bibliotheques.A?.prix.gravier).toBeUndefined();
});

it("a changed value is recorded as typed, and a value that is not above 0 is not counted", async () => {
  await dessiner(vue(true), "/affaires/P/bibliotheque");
  fireEvent.click(await screen.findByRole("button", { name: "Compléter le prix manquant" }));
  const dialogue = within(screen.getByRole("dialog"));
  const champ = dialogue.getByLabelText("Prix retenu Gravier");
  fireEvent.change(champ, { target: { value: "-3" } });
  expect(champ.getAttribute("aria-invalid")).toBe("true");
  expect(
    dialogue.getByRole<HTMLButtonElement>("button", { name: "Enregistrer 0 prix" }).disabled,
  ).toBe(true);
  fireEvent.change(champ, { target: { value: "12600,0" } });
  fireEvent.click(dialogue.getByRole("radio", { name: "Pour ce projet seulement" }));
  fireEvent.click(dialogue.getByRole("button", { name: "Enregistrer 1 prix" }));
  await screen.findByText("3 ressources utilisées par le projet, dont 0 sans prix");
  expect(useRessources.getState().etat.surcharges).toEqual({ P: { gravier: "12600" } });
});

it("is read-only for a project that may not change, and names the frozen library", async () => {
  usePrix.getState().remplacer({
    P: {
      ...PRIX,
      gel: {
        date: "2026-05-20T08:00:00.000Z",
        arrondi: { pas: "1", sens: "proche" },
        tva: "18",
        kProjet: {
          fraisChantier: "0",
          fraisGeneraux: "0",
          fraisAdministratifs: "0",
          aleas: "0",
          benefice: "0",
        },
        postes: {},
        bibliotheque: { nom: "Abidjan", periode: "2026", zone: "", type: "entreprise" },
      },
    },
  });
  await dessiner(vue(false), "/affaires/P/bibliotheque");
  await screen.findByText("Prix figés le 20 mai 2026 depuis la bibliothèque « Abidjan » (2026).");
  expect(screen.getByLabelText<HTMLSelectElement>("Bibliothèque du projet").disabled).toBe(true);
  expect(screen.queryByRole("group", { name: "Sources des prix" })).toBeNull();
  expect(screen.queryByRole("button", { name: /Compléter/ })).toBeNull();
  expect(screen.getByRole("grid").getAttribute("aria-readonly")).toBe("true");
});
