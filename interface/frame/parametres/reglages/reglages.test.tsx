// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { connecter, dessiner } from "../../../commun/dessin.essai";
import { useParametres } from "../../../pricing/parametres";
import type { Role } from "../../../session/session";
import { RubriqueParametres } from "../CadreParametres";
import { RubriqueChiffrage } from "../chiffrage/RubriqueChiffrage";
import { RubriqueEntreprise } from "../entreprise/RubriqueEntreprise";

// the page's loader fetches the module by URL; under Node the same build is read from disk
vi.mock("../../../valeurs/chargement.page", async () => {
  const { chargerNoyauNode } = await import("../../../valeurs/chargement.node");
  const charge = chargerNoyauNode().then(({ fonctions }) => fonctions);
  return { chargerNoyauPage: () => charge };
});

beforeEach(() => {
  useParametres.getState().vider();
});
afterEach(cleanup);

const entreprise = () => (
  <RubriqueParametres rubrique="entreprise">
    <RubriqueEntreprise />
  </RubriqueParametres>
);
const chiffrage = () => (
  <RubriqueParametres rubrique="chiffrage">
    <RubriqueChiffrage />
  </RubriqueParametres>
);

/** Types into the labelled field and leaves it. */
function saisir(libelle: string, texte: string) {
  const champ = screen.getByLabelText<HTMLInputElement>(libelle);
  fireEvent.change(champ, { target: { value: texte } });
  fireEvent.blur(champ);
  return champ;
}

it.each<[Role, "entreprise" | "chiffrage", string | null]>([
  ["chiffreur", "entreprise", "Réservé aux administrateurs de l'entreprise."],
  ["chiffreur", "chiffrage", null],
  ["lecteur", "chiffrage", "Lecture seule : votre rôle ne permet pas de modifier ces réglages."],
])("a %s sees the %s area's fields locked as the role says", async (role, rubrique, avis) => {
  connecter(role);
  await dessiner(rubrique === "entreprise" ? entreprise : chiffrage, `/parametres/${rubrique}`);
  const champ = await screen.findByLabelText(
    rubrique === "entreprise" ? "Raison sociale" : "Frais généraux",
  );
  expect(champ.matches(":disabled")).toBe(avis !== null);
  expect(avis === null || screen.queryByText(avis) !== null).toBe(true);
});

it("choosing Cameroon brings its currency, VAT and identifiers; a currency typed in lower case is stored in capitals", async () => {
  connecter("admin");
  await dessiner(entreprise, "/parametres/entreprise");
  expect(await screen.findByLabelText("NCC")).toBeTruthy();
  fireEvent.change(screen.getByLabelText("Pays du siège"), { target: { value: "CM" } });
  expect(screen.getByLabelText("NIU")).toBeTruthy();
  expect(screen.queryByLabelText("Identifiant fiscal (NCC, RCCM…)")).toBeNull();
  saisir("RCCM", "  CM-DLA-2026-B-123 ");
  const { devise, tva, entreprise: identite } = useParametres.getState();
  expect([devise, tva, identite.identifiants]).toEqual([
    "XAF",
    "19.25",
    { RCCM: "CM-DLA-2026-B-123" },
  ]);
  expect(screen.getByLabelText<HTMLInputElement>("Taux de TVA").value).toBe("19,25");

  fireEvent.change(screen.getByLabelText("Pays du siège"), { target: { value: "GH" } });
  expect(screen.getByText("Pas de pack pour ce pays : TVA et identifiants à saisir.")).toBeTruthy();
  expect(screen.getByLabelText("Identifiant fiscal (NCC, RCCM…)")).toBeTruthy();
  expect(useParametres.getState().tva).toBe("19.25");

  saisir("Devise par défaut", "eur");
  expect(useParametres.getState().devise).toBe("EUR");
  expect(saisir("Devise par défaut", "EU").value).toBe("EUR");
});

it("reads the percentages with the core, refuses a negative one, offers the default back, and the preview follows", async () => {
  connecter("chiffreur");
  await dessiner(chiffrage, "/parametres/chiffrage");
  await screen.findByText("Aperçu");
  expect(document.querySelector(".apercu-prix")?.textContent).toMatch(
    /^100\s000\sF\s?CFA → 146\s667\sF\s?CFA$/u,
  );

  expect(saisir("Frais généraux", "-1").getAttribute("aria-invalid")).toBe("true");
  expect(screen.getByRole("alert").textContent).toBe("Nombre positif attendu");
  expect(useParametres.getState().k.fraisGeneraux).toBe("12");

  saisir("Bénéfice", "-5");
  saisir("Frais généraux", "15,5");
  expect(useParametres.getState().k).toMatchObject({ fraisGeneraux: "15.5", benefice: "-5" });
  expect(
    screen.getByText("Bénéfice négatif : le prix de vente ne couvre plus tous les frais."),
  ).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: /^Valeur par défaut : 12\s%$/u }));
  expect(useParametres.getState().k.fraisGeneraux).toBe("12");
  expect(screen.getByLabelText<HTMLInputElement>("Frais généraux").value).toBe("12");

  saisir("Heures par jour", "0");
  expect(useParametres.getState().heuresParJour).toBe("8");
  saisir("Heures par jour", "7,5");
  expect(useParametres.getState().heuresParJour).toBe("7.5");
});

it("works the overheads out from the accounts and rounds the example with the chosen step", async () => {
  connecter("admin");
  await dessiner(chiffrage, "/parametres/chiffrage");
  saisir("Frais généraux annuels", "30000000");
  saisir("Chiffre d'affaires prévu", "250000000");
  expect(screen.getByText(/^Frais généraux : 12\s% du chiffre d'affaires$/u)).toBeTruthy();
  const utiliser = screen.getByRole<HTMLButtonElement>("button", { name: "Utiliser ce taux" });
  expect(utiliser.disabled).toBe(true);
  saisir("Chiffre d'affaires prévu", "200000000");
  fireEvent.click(utiliser);
  expect(useParametres.getState().k.fraisGeneraux).toBe("15");

  const exemple = () => screen.getByText("Exemple avec ces réglages").parentElement?.textContent;
  expect(exemple()).toMatch(/213\s561,3 → 213\s561 XOF$/u);
  fireEvent.click(screen.getByRole("button", { name: "100" }));
  fireEvent.click(screen.getByLabelText(/Toujours au supérieur/u));
  expect(useParametres.getState().arrondi).toEqual({ pas: "100", sens: "superieur" });
  expect(exemple()).toMatch(/→ 213\s600 XOF$/u);
});
