// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, expect, it } from "vitest";
import { dessiner } from "../../commun/dessin.essai";
import type { LigneVersion } from "../../enregistrements/versions";
import { ContexteNoyau } from "../../resources/noyauPage";
import { useMetre } from "../../takeoff/metre";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { usePrix } from "../prix";
import { useVersions } from "../versions";
import { DialogueComparaison } from "./DialogueComparaison";

const AFFAIRE = { id: "affaire-comparaison", statut: "brouillon", devise: "XOF" } as const;
let noyau: FonctionsNoyau;

const ligne = (
  id: string,
  quantite: string | null,
  pu: string | null,
  montant: string | null,
): LigneVersion => ({
  id,
  code: id.toUpperCase(),
  designation: `Poste ${id}`,
  unite: "m²",
  quantite,
  pu,
  montant,
});

// version 1 → 2: p1 goes from 10 to 12 at the same price, p2 stays, p3 is removed, p4 added;
// p5 gains a price without an amount on either side
const VERSION_1 = [
  ligne("p1", "10", "1000", "10000"),
  ligne("p2", "5", "200", "1000"),
  ligne("p3", "3", "1000", "3000"),
  ligne("p5", null, null, null),
];
const VERSION_2 = [
  ligne("p1", "12", "1000", "12000"),
  ligne("p2", "5", "200", "1000"),
  ligne("p4", "1", "500", "500"),
  ligne("p5", null, "100", null),
];

beforeAll(async () => {
  ({ fonctions: noyau } = await chargerNoyauNode());
});

beforeEach(() => {
  // the study in progress has no take-off, hence no bill of quantities
  useMetre.getState().supprimerAffaire(AFFAIRE.id);
  usePrix.getState().supprimerAffaire(AFFAIRE.id);
  useVersions.getState().supprimerAffaire(AFFAIRE.id);
  for (const [i, lignes] of [VERSION_1, VERSION_2].entries()) {
    useVersions.getState().ajouter(AFFAIRE.id, {
      id: `v${String(i + 1)}`,
      date: `2026-0${String(i + 3)}-10T09:00:00.000Z`,
      devise: "XOF",
      totalHt: "0",
      lignes,
    });
  }
});

afterEach(cleanup);

const espaces = (texte: string | null) => (texte ?? "").replace(/\s/gu, " ");

async function ouvrir() {
  await dessiner(() => (
    <ContexteNoyau value={noyau}>
      <DialogueComparaison affaire={AFFAIRE} fermer={() => undefined} />
    </ContexteNoyau>
  ));
  const dialogue = screen.getByRole("dialog", { name: "Comparaison de versions" });
  const selecteur = (nom: string) =>
    within(dialogue).getByRole<HTMLSelectElement>("combobox", { name: nom });
  const choisir = (a: string, b: string) => {
    fireEvent.change(selecteur("Version de référence"), { target: { value: a } });
    fireEvent.change(selecteur("Version comparée"), { target: { value: b } });
  };
  const filtre = within(dialogue).getByRole<HTMLInputElement>("checkbox", {
    name: "Seulement les écarts",
  });
  const lignes = () =>
    [...dialogue.querySelectorAll("tbody tr")].map((tr) => [
      tr.getAttribute("data-statut"),
      ...[...tr.querySelectorAll("td")].map((td) => espaces(td.textContent)),
    ]);
  const pied = () => espaces(dialogue.querySelector("footer")?.textContent ?? "");
  return { dialogue, selecteur, choisir, filtre, lignes, pied };
}

it("lists every version oldest first then the study, from the first version to the study", async () => {
  const { selecteur } = await ouvrir();
  const textes = [...selecteur("Version comparée").options].map((option) => option.textContent);
  expect(textes).toEqual([
    "Offre n° 1 du 10 mars 2026",
    "Offre n° 2 du 10 avr. 2026",
    "Étude en cours",
  ]);
  expect([selecteur("Version de référence").value, selecteur("Version comparée").value]).toEqual([
    "v1",
    "actuelle",
  ]);
});

it("shows changed, removed and added lines with their signed differences and the totals", async () => {
  const { choisir, filtre, lignes, pied, dialogue } = await ouvrir();
  choisir("v1", "v2");
  expect(lignes()).toEqual([
    ["modifie", "P1", "Poste p1", "10", "12+2", "1 000 F CFA", "1 000 F CFA", "+2 000 F CFA"],
    ["ajoute", "P4", "Poste p4ajouté", "—", "1", "—", "500 F CFA", "+500 F CFA"],
    // a price present on one side only is a change even with no amount on either side
    ["modifie", "P5", "Poste p5", "—", "—", "—", "100 F CFA", ""],
    ["retire", "P3", "Poste p3retiré", "3", "—", "1 000 F CFA", "—", "-3 000 F CFA"],
  ]);
  expect(dialogue.querySelector("tr[data-statut=retire]")?.className).toBe("ligne-retiree");
  // 13 500 − 14 000 = −500, −3.57 % of the reference
  expect(pied()).toBe("Référence : 14 000 F CFAComparée : 13 500 F CFAÉcart : -500 F CFA (-3,6 %)");
  expect(dialogue.querySelector("footer strong")?.className).toBe("ecart-negatif");

  fireEvent.click(filtre);
  expect(lignes().map(([statut, code]) => `${String(statut)} ${String(code)}`)).toEqual([
    "modifie P1",
    "identique P2",
    "ajoute P4",
    "modifie P5",
    "retire P3",
  ]);
});

it.each([
  { filtre: true, attendu: [] },
  { filtre: false, attendu: ["identique", "identique", "identique", "identique"] },
])("compares a version with itself (filter $filtre)", async ({ filtre, attendu }) => {
  const ouvert = await ouvrir();
  ouvert.choisir("v2", "v2");
  if (!filtre) fireEvent.click(ouvert.filtre);
  expect(ouvert.lignes().map(([statut]) => statut)).toEqual(attendu);
  expect(screen.queryByText("Aucun écart entre ces deux versions.") !== null).toBe(filtre);
  expect(ouvert.pied()).toContain("Écart : 0 F CFA (0,0 %)");
});

it("has no percentage against a reference total of 0", async () => {
  const { choisir, pied, lignes } = await ouvrir();
  choisir("actuelle", "v1");
  expect(lignes().map(([statut]) => statut)).toEqual(["ajoute", "ajoute", "ajoute", "ajoute"]);
  expect(pied()).toBe("Référence : 0 F CFAComparée : 14 000 F CFAÉcart : +14 000 F CFA (— %)");
});
