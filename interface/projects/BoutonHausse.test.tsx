// @vitest-environment jsdom
// The price increase from the projects home over the real core and the application's stores:
// the rows are the core's, and simulating writes nothing to any store or to storage.
import { cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, expect, it, vi } from "vitest";
import { dessiner } from "../commun/dessin.essai";
import { affaire, METRE, PARAMETRES, PRIX, RESSOURCES } from "../execution/exemples.essai";
import { useParametres } from "../pricing/parametres";
import { usePrix } from "../pricing/prix";
import { ContexteNoyau } from "../resources/noyauPage";
import { useRessources } from "../resources/ressources";
import { stockage } from "../store/stockage";
import { useMetre } from "../takeoff/metre";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import { useAffaires } from "./affaires";
import { BoutonHausse } from "./BoutonHausse";

let noyau: FonctionsNoyau;
const AFFAIRES = [
  affaire("etude", "École de Yopougon", "brouillon"),
  affaire("fige", "Lycée de Bouaké", "execution"),
  affaire("finie", "Dispensaire", "terminee"),
  affaire("sansMetre", "Marché couvert", "brouillon"),
];

beforeAll(async () => {
  ({ fonctions: noyau } = await chargerNoyauNode());
  const fige = noyau.figer(
    {
      affaire: AFFAIRES[1] ?? affaire("", "", "execution"),
      metre: METRE,
      prix: PRIX,
      ressources: RESSOURCES,
      parametres: PARAMETRES,
    },
    "2026-11-01T00:00:00.000Z",
  );
  if (!fige.ok) throw new Error(JSON.stringify(fige.erreur));
  useAffaires.setState({
    affaires: Object.fromEntries(AFFAIRES.map((a) => [a.id, a])),
    ordre: AFFAIRES.map((a) => a.id),
  });
  useMetre.setState({ metres: { etude: METRE, fige: METRE, finie: METRE } });
  usePrix.setState({ projets: { etude: PRIX, fige: fige.resultat, finie: fige.resultat } });
  useRessources.setState({ etat: RESSOURCES });
  useParametres.setState({ k: PARAMETRES.k, tva: PARAMETRES.tva });
});

afterEach(cleanup);

const espaces = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ");

it("shows each running project's effect of +8 % on materials and writes nothing", async () => {
  const ecritures = [
    vi.spyOn(stockage, "ecrire"),
    vi.spyOn(stockage, "ecrireEnveloppe"),
    vi.spyOn(stockage, "retirer"),
  ];
  const stores = [useAffaires, useMetre, usePrix, useRessources, useParametres] as const;
  const avant = stores.map((store) => store.getState());
  await dessiner(() => (
    <ContexteNoyau value={noyau}>
      <BoutonHausse />
    </ContexteNoyau>
  ));
  fireEvent.click(screen.getByRole("button", { name: "Simuler une hausse" }));
  const dialogue = screen.getByRole("dialog", { name: "Impact d'une hausse de prix" });
  expect(dialogue.querySelector("table")).toBeNull();
  fireEvent.change(within(dialogue).getByRole("textbox", { name: "Hausse en %" }), {
    target: { value: "8,0 %" },
  });
  expect(
    within(dialogue).getByRole<HTMLInputElement>("textbox", { name: "Hausse en %" }).value,
  ).toBe("8.0");
  const rangees = await vi.waitFor(() => {
    const trouvees = [...dialogue.querySelectorAll("table tr")];
    if (trouvees.length === 0) throw new Error("pas encore");
    return trouvees.map((tr) =>
      [...tr.querySelectorAll("th, td")].map((c) => espaces(c.textContent)),
    );
  });
  // 10 units of 2 kg of steel at 1 000: 20 000; the increase adds 10 × 2 × 80 = 1 600
  expect(rangees).toEqual([
    ["Affaire", "Statut", "Montant HT", "Surcoût", "Effet"],
    [
      "École de Yopougon",
      "Brouillon",
      "20 000 F CFA",
      "1 600 F CFA",
      "Nouveau montant : 21 600 F CFA+1 600 F CFA",
    ],
    [
      "Lycée de Bouaké",
      "En exécution",
      "20 000 F CFA",
      "1 600 F CFA",
      "Marge perdue : 8 % du montant",
    ],
    [
      "Total en XOF",
      "40 000 F CFA",
      "3 200 F CFA",
      "Marge perdue sur les prix figés : 1 600 F CFAÉcart des études : +1 600 F CFA",
    ],
  ]);
  expect(dialogue.querySelector("[data-groupe=fige] .ecart-depassement")).not.toBeNull();

  // a second rule for the word "acier" comes after the first, which already matches steel
  fireEvent.click(within(dialogue).getByRole("button", { name: "Ajouter une règle" }));
  const pourcents = within(dialogue).getAllByRole("textbox", { name: "Hausse en %" });
  fireEvent.change(within(dialogue).getAllByRole("textbox", { name: "Mot" })[1] as HTMLElement, {
    target: { value: "ACIER" },
  });
  fireEvent.change(pourcents[1] as HTMLElement, { target: { value: "20" } });
  fireEvent.click(
    within(dialogue).getAllByRole("button", { name: "Retirer cette règle" })[0] as HTMLElement,
  );
  await vi.waitFor(() => {
    expect(espaces(dialogue.querySelector("[data-groupe=fige]")?.textContent ?? "")).toContain(
      "Marge perdue : 20 % du montant",
    );
  });

  stores.forEach((store, i) => {
    expect(store.getState()).toBe(avant[i]);
  });
  for (const ecriture of ecritures) expect(ecriture).not.toHaveBeenCalled();
});
