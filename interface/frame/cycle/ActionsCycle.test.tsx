// @vitest-environment jsdom
import { cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { useConfirmation } from "../../commun/confirmation/confirmation";
import { DialogueConfirmation } from "../../commun/confirmation/DialogueConfirmation";
import { connecter, dessiner } from "../../commun/dessin.essai";
import type { Statut } from "../../enregistrements/affaire";
import { RACINE } from "../../enregistrements/metre";
import type { PrixProjet } from "../../enregistrements/prix";
import { useAffaires } from "../../projects/affaires";
import { brancherCalculsGel, type CalculsGel } from "../../projects/cycle";
import { valeursAffaire } from "../../projects/exemples";
import { usePrix } from "../../pricing/prix";
import { useVersions } from "../../pricing/versions";
import { inserer, nouveauLot, nouveauPoste } from "../../takeoff/arbre";
import { useMetre } from "../../takeoff/metre";
import type { CalculProjet } from "../../valeurs/chiffrage";
import { formaterMontant } from "../../valeurs/format";
import { ActionsCycle } from "./ActionsCycle";
import { BandeauStatut } from "./BandeauStatut";

const CALCUL = {
  dqe: { devise: "XOF", dqe: { totalHt: "1500000", postesIncomplets: ["p"] } },
  parcours: { prixAnciens: 3 },
  verifications: { ordrePostes: ["p"] },
} as unknown as CalculProjet;

/** The core's error code while a test makes it refuse the freeze. */
let refus: string | undefined;
const gel: CalculsGel = {
  figer: (entree, date) =>
    refus === undefined
      ? { ok: true, resultat: { ...entree.prix, gel: { date } } as PrixProjet }
      : { ok: false, erreur: { code: refus, message: "refusé" } },
  photographieDqe: () => ({ devise: "XOF", totalHt: "1500000", lignes: [] }),
};

/** A draft whose take-off holds item 1.1, without designation. */
function nouvelleAffaire(): string {
  const id = useAffaires.getState().creer(valeursAffaire("Lycée"));
  useMetre
    .getState()
    .appliquer(id, (arbre) =>
      inserer(inserer(arbre, nouveauLot("l", RACINE, "1"), 0), nouveauPoste("p", "l", "1.1"), 0),
    );
  return id;
}

/** The header's actions as the register has the project, and the confirmation they ask. */
function Actions({ id }: { id: string }) {
  const affaire = useAffaires((etat) => etat.affaires[id]);
  return affaire ? <ActionsCycle affaire={affaire} calcul={CALCUL} /> : null;
}

async function demanderRemise(id: string) {
  await dessiner(() => (
    <>
      <Actions id={id} />
      <DialogueConfirmation />
    </>
  ));
  fireEvent.click(screen.getByRole("button", { name: "Remettre l'offre" }));
  return screen.findByRole("dialog", { name: "Remettre l'offre ?" });
}

const accepter = (dialogue: HTMLElement) => {
  fireEvent.click(within(dialogue).getByRole("button", { name: "Remettre l'offre" }));
};

beforeAll(() => {
  brancherCalculsGel(gel);
});
beforeEach(() => {
  refus = undefined;
});
afterEach(() => {
  cleanup();
  useConfirmation.setState({ file: [] });
});

describe("submitting a tender", () => {
  it("confirms with the project's figures, then submits", async () => {
    const id = nouvelleAffaire();
    const dialogue = await demanderRemise(id);
    expect(dialogue.querySelector(".dialogue-message p")?.textContent).toContain(
      `(total HT : ${formaterMontant("1500000", "XOF", "fr")})`,
    );
    expect([...dialogue.querySelectorAll("li")].map((li) => li.textContent)).toEqual([
      "1 poste n'a pas de montant : il sera remis sans prix.",
      "Les prix de 3 ressources n'ont pas été revus depuis plus de six mois : vérifiez-les avant de figer l'offre.",
      "Points à vérifier (postes concernés : 1) : 1.1",
    ]);

    accepter(dialogue);
    await screen.findByRole("button", { name: "Marché gagné" });
    expect(screen.queryByRole("alert")).toBeNull();
    expect(useVersions.getState().lire(id)).toHaveLength(1);
  });

  it.each([
    [
      "calcul",
      "L'offre n'a pas été remise : les prix ne peuvent pas être calculés. Vérifiez les coefficients K, l'arrondi et les montants saisis, puis réessayez.",
    ],
    [
      "json_invalide",
      "L'offre n'a pas été remise : erreur inattendue pendant le gel des prix. Réessayez.",
    ],
  ])(
    "says why the core refused the freeze (%s) and leaves the project as it was",
    async (code, texte) => {
      refus = code;
      const id = nouvelleAffaire();
      const prix = usePrix.getState().lire(id);
      accepter(await demanderRemise(id));

      expect((await screen.findByRole("alert")).textContent).toBe(texte);
      expect(useAffaires.getState().affaires[id]?.statut).toBe("brouillon");
      expect(usePrix.getState().lire(id)).toEqual(prix);
      expect(useVersions.getState().lire(id)).toEqual([]);
    },
  );
});

describe("for a reader", () => {
  it.each<[Statut, string[]]>([
    ["brouillon", ["Remettre l'offre", "Abandonner"]],
    ["remise", ["Marché gagné", "Offre perdue", "Reprendre l'étude", "Reprendre l'étude"]],
  ])("every lifecycle action of a project %s is disabled, saying why", async (statut, noms) => {
    connecter("lecteur");
    const id = nouvelleAffaire();
    useAffaires.getState().changerStatut(id, statut);
    function Entete() {
      const affaire = useAffaires((etat) => etat.affaires[id]);
      return affaire ? (
        <>
          <ActionsCycle affaire={affaire} calcul={CALCUL} />
          <BandeauStatut affaire={affaire} />
        </>
      ) : null;
    }
    const { container } = await dessiner(() => <Entete />);
    fireEvent.click(screen.getByRole("button", { name: "Autres actions" }));

    const actions = [...container.querySelectorAll("button")].filter(
      (bouton) => bouton.getAttribute("aria-label") !== "Autres actions",
    );
    expect(actions.map((bouton) => bouton.firstChild?.textContent)).toEqual(noms);
    for (const bouton of actions) {
      expect(bouton.disabled).toBe(true);
      expect(
        bouton.getAttribute("data-infobulle-detail") ?? bouton.getAttribute("data-infobulle"),
      ).toBe("Lecture seule : votre rôle ne permet pas de modifier les affaires.");
    }
  });
});
