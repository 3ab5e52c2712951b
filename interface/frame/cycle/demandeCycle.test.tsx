// @vitest-environment jsdom
import type { ReactNode } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { creerTraduction } from "../../commun/i18n/traduction";
import { demandeCycle, type EtatRemise } from "./demandeCycle";

function lu(message: ReactNode) {
  const element = document.createElement("div");
  element.innerHTML = renderToStaticMarkup(<>{message}</>);
  return {
    texte: element.querySelector("p")?.textContent,
    avertissements: [...element.querySelectorAll("li")].map((li) => li.textContent),
  };
}

const rien: EtatRemise = {
  sansDqe: false,
  installationVide: false,
  prixAnciens: 0,
  diagnostics: [],
};

describe("lifecycle confirmation", () => {
  it("says what the action does, in the normal tone, with the history note", async () => {
    const { t } = await creerTraduction("fr");
    const demande = demandeCycle(t, { action: "reprendre", prix: "liberer" });
    expect([demande.titre, demande.confirmer, demande.ton, demande.note]).toEqual([
      "Reprendre l'étude ?",
      "Reprendre l'étude",
      "normal",
      "Le changement est daté et inscrit dans l'historique de l'affaire.",
    ]);
    expect(lu(demande.message).texte).toContain("les prix figés sont libérés");
    expect(lu(demandeCycle(t, { action: "rouvrir" }).message).texte).toContain("redeviennent");
  });

  it.each<[string, EtatRemise, string[]]>([
    ["nothing to report", { ...rien, total: "1 000 F CFA" }, []],
    [
      "no bill of quantities",
      { ...rien, sansDqe: true, incomplets: 3 },
      ["Ce projet n'a pas encore de métré : l'offre sera remise sans prix."],
    ],
    [
      "every warning, in order",
      {
        total: "1 000 F CFA",
        incomplets: 2,
        sansDqe: false,
        installationVide: true,
        prixAnciens: 4,
        diagnostics: ["1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9"],
      },
      [
        "2 postes n'ont pas de montant : ils seront remis sans prix.",
        "Le lot d'installation de chantier ne contient aucun poste.",
        "Les prix de 4 ressources n'ont pas été revus depuis plus de six mois : vérifiez-les avant de figer l'offre.",
        "Points à vérifier (postes concernés : 9) : 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8",
      ],
    ],
  ])("a submission with %s", async (_cas, remise, attendus) => {
    const { t } = await creerTraduction("fr");
    const { texte, avertissements } = lu(
      demandeCycle(t, { action: "remettre", prix: "figer" }, remise).message,
    );
    expect(texte).toContain(`(total HT : ${remise.total ?? "—"})`);
    expect(avertissements).toEqual(attendus);
  });
});
