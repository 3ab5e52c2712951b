// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { dessiner } from "../../commun/dessin.essai";
import { ARBRE_VIDE, RACINE, type Poste } from "../../enregistrements/metre";
import { PRIX_PROJET_VIDE, type PrixPoste } from "../../enregistrements/prix";
import { ContexteNoyau } from "../../resources/noyauPage";
import { creerOuvrage } from "../../resources/ouvrages";
import { useRessources } from "../../resources/ressources";
import { inserer, nouveauLot, nouveauPoste } from "../../takeoff/arbre";
import { useMetre } from "../../takeoff/metre";
import { chargerNoyauNode } from "../../valeurs/chargement.node";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import { usePrix } from "../prix";
import { DialogueLiaison } from "./DialogueLiaison";
import { SuggestionsOuvrage } from "./SuggestionsOuvrage";

const AFFAIRE = "affaire-liaison";
const SANS_PRIX: PrixPoste = {
  source: "ouvrage",
  ouvrageId: null,
  composition: null,
  empreinteOrigine: null,
  debourse: "",
  benefice: "",
};
let noyau: FonctionsNoyau;

const item = (id: string, code: string, designation: string, unite: string): Poste => ({
  ...nouveauPoste(id, "l", code),
  designation,
  unite,
});

beforeAll(async () => {
  ({ fonctions: noyau } = await chargerNoyauNode());
});

beforeEach(() => {
  useRessources.getState().vider();
  let ressources = useRessources.getState().etat;
  ressources = creerOuvrage(ressources, "o1", { designation: "Béton armé poteaux", unite: "m³" });
  ressources = creerOuvrage(ressources, "o2", {
    designation: "Enduit ciment extérieur",
    unite: "m³",
  });
  useRessources.getState().remplacer(ressources);
  let arbre = inserer(ARBRE_VIDE, nouveauLot("l", RACINE, "1"), 0);
  const postes = [
    item("p1", "1.1", "Béton armé pour poteaux", "m³"),
    item("p2", "1.2", "Enduits ciment", "m²"),
    item("p3", "1.3", "Peinture acrylique", "m²"),
    item("p4", "1.4", "Béton armé poteaux", "m³"),
  ];
  for (const [i, poste] of postes.entries()) arbre = inserer(arbre, poste, i);
  useMetre.getState().supprimerAffaire(AFFAIRE);
  useMetre.getState().initialiser(AFFAIRE, arbre);
  usePrix.getState().supprimerAffaire(AFFAIRE);
  usePrix.getState().initialiser(AFFAIRE, {
    ...PRIX_PROJET_VIDE,
    postes: { p4: { ...SANS_PRIX, ouvrageId: "o1" } },
  });
});

afterEach(cleanup);

const dessinerAvecNoyau = (vue: () => React.ReactNode) =>
  dessiner(() => <ContexteNoyau value={noyau}>{vue()}</ContexteNoyau>);

it("ticks the safe proposals, and links the ticked rows in one undo step", async () => {
  const fermer = vi.fn();
  await dessinerAvecNoyau(() => <DialogueLiaison affaireId={AFFAIRE} modifiable fermer={fermer} />);
  const dialogue = screen.getByRole("dialog", {
    name: "Lier les lignes aux ouvrages de la bibliothèque",
  });
  expect(within(dialogue).getByText(/^3 ligne\(s\) à chiffrer, dont 2 avec/)).toBeTruthy();
  const coche = (poste: string) =>
    within(dialogue).getByRole<HTMLInputElement>("checkbox", { name: `Lier « ${poste} »` });
  const choix = (poste: string) =>
    within(dialogue).getByRole<HTMLSelectElement>("combobox", {
      name: `Ouvrage pour « ${poste} »`,
    });
  // same stems and unit: safe; same stems in another unit: proposed only
  expect([
    coche("1.1 Béton armé pour poteaux").checked,
    choix("1.1 Béton armé pour poteaux").value,
  ]).toEqual([true, "o1"]);
  expect([coche("1.2 Enduits ciment").checked, choix("1.2 Enduits ciment").value]).toEqual([
    false,
    "o2",
  ]);
  expect([...choix("1.2 Enduits ciment").options].map((option) => option.textContent)).toEqual([
    "— Ne pas lier —",
    "Enduit ciment extérieur · m³ · 33 %",
  ]);
  expect(coche("1.3 Peinture acrylique").disabled).toBe(true);
  expect(
    within(dialogue).getByText("Aucun ouvrage proche : à composer, saisir ou importer"),
  ).toBeTruthy();

  fireEvent.change(choix("1.2 Enduits ciment"), { target: { value: "" } });
  expect(coche("1.2 Enduits ciment").disabled).toBe(true);
  fireEvent.change(choix("1.2 Enduits ciment"), { target: { value: "o2" } });
  expect(coche("1.2 Enduits ciment").checked).toBe(true);

  const avant = usePrix.getState().lire(AFFAIRE);
  fireEvent.click(within(dialogue).getByRole("button", { name: "Lier (2)" }));
  const postes = usePrix.getState().lire(AFFAIRE).postes;
  expect([postes.p1?.ouvrageId, postes.p2?.ouvrageId, postes.p3]).toEqual(["o1", "o2", undefined]);
  expect(fermer).toHaveBeenCalledOnce();
  usePrix.getState().annuler(AFFAIRE);
  expect(usePrix.getState().lire(AFFAIRE)).toBe(avant);
  expect(usePrix.getState().peutAnnuler(AFFAIRE)).toBe(false);
});

it("says so when every line is priced, and applies nothing when the project is not editable", async () => {
  const direct = { ...SANS_PRIX, source: "direct" as const, debourse: "10" };
  usePrix.getState().appliquer(AFFAIRE, (prix) => ({
    ...prix,
    postes: { p1: direct, p2: direct, p3: direct, p4: direct },
  }));
  await dessinerAvecNoyau(() => (
    <DialogueLiaison affaireId={AFFAIRE} modifiable={false} fermer={() => undefined} />
  ));
  expect(screen.getByText("Toutes les lignes du métré sont déjà chiffrées.")).toBeTruthy();
  expect(screen.getByRole<HTMLButtonElement>("button", { name: "Lier (0)" }).disabled).toBe(true);
});

it("suggests close assemblies for one item, and links it to one or to a new empty one", async () => {
  await dessinerAvecNoyau(() => (
    <SuggestionsOuvrage affaireId={AFFAIRE} posteId="p1" modifiable nouvelId={() => "o-neuf"} />
  ));
  expect(screen.getAllByRole("listitem").map((li) => li.textContent)).toEqual([
    "Béton armé poteauxOUV-001 · m³",
  ]);
  fireEvent.click(screen.getByRole("button", { name: /^Béton armé poteaux/ }));
  expect(usePrix.getState().lire(AFFAIRE).postes.p1?.ouvrageId).toBe("o1");

  fireEvent.click(screen.getByRole("button", { name: "Créer un ouvrage vide" }));
  expect(useRessources.getState().etat.ouvrages["o-neuf"]).toMatchObject({
    designation: "Béton armé pour poteaux",
    unite: "m³",
    lignes: [],
  });
  expect(usePrix.getState().lire(AFFAIRE).postes.p1?.ouvrageId).toBe("o-neuf");
});
