// @vitest-environment jsdom
import { cleanup, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { DialogueConfirmation } from "../../commun/confirmation/DialogueConfirmation";
import { dessiner } from "../../commun/dessin.essai";
import type { Affaire } from "../../enregistrements/affaire";
import { RACINE } from "../../enregistrements/metre";
import { useAffaires } from "../../projects/affaires";
import { brancherCalculsGel, type CalculsGel } from "../../projects/cycle";
import { valeursAffaire } from "../../projects/exemples";
import type { CalculProjet } from "../../valeurs/chiffrage";
import { inserer, nouveauLot, nouveauPoste } from "../../takeoff/arbre";
import { useMetre } from "../../takeoff/metre";
import { formaterMontant } from "../../valeurs/format";
import { ActionsCycle } from "./ActionsCycle";

const CALCUL = {
  dqe: { devise: "XOF", dqe: { totalHt: "1500000", postesIncomplets: ["p"] } },
  parcours: { prixAnciens: 3 },
  verifications: { ordrePostes: ["p"] },
} as unknown as CalculProjet;

const gel: CalculsGel = {
  figer: (entree, date) => ({ ...entree.prix, gel: { date } }) as never,
  photographieDqe: () => undefined,
};

/** A draft whose take-off holds item 1.1, without designation. */
function nouvelleAffaire(): Affaire {
  const id = useAffaires.getState().creer(valeursAffaire("Lycée"));
  useMetre
    .getState()
    .appliquer(id, (arbre) =>
      inserer(inserer(arbre, nouveauLot("l", RACINE, "1"), 0), nouveauPoste("p", "l", "1.1"), 0),
    );
  return useAffaires.getState().affaires[id] as Affaire;
}

async function demanderRemise(affaire: Affaire, calcul: CalculProjet | undefined) {
  await dessiner(() => (
    <>
      <ActionsCycle affaire={affaire} calcul={calcul} />
      <DialogueConfirmation />
    </>
  ));
  fireEvent.click(screen.getByRole("button", { name: "Remettre l'offre" }));
  const dialogue = await screen.findByRole("dialog", { name: "Remettre l'offre ?" });
  return {
    texte: dialogue.querySelector(".dialogue-message p")?.textContent,
    avertissements: [...dialogue.querySelectorAll("li")].map((li) => li.textContent),
  };
}

beforeAll(() => {
  brancherCalculsGel(gel);
});
afterEach(cleanup);

describe("submitting a tender", () => {
  it("confirms with the project's figures", async () => {
    const { texte, avertissements } = await demanderRemise(nouvelleAffaire(), CALCUL);
    expect(texte).toContain(`(total HT : ${formaterMontant("1500000", "XOF", "fr")})`);
    expect(avertissements).toEqual([
      "1 poste n'a pas de montant : il sera remis sans prix.",
      "Les prix de 3 ressources n'ont pas été revus depuis plus de six mois : vérifiez-les avant de figer l'offre.",
      "Points à vérifier (postes concernés : 1) : 1.1",
    ]);
  });
});
