// The demonstration project priced by the core: every item priced, and its bill of quantities
// total kept as it is today.
import { expect, it } from "vitest";
import { chargerNoyauNode } from "./chargement.node";
import { catalogueDemo, metreDemo } from "../projects/demonstration";
import { etatRessourcesInitial } from "../resources/ressources";
import { PARAMETRES_DEFAUT } from "../enregistrements/parametres";

const MAINTENANT = "2026-12-17T00:00:00.000Z";

it("prices the demonstration's twelve items to a bill of 36 813 566 XOF before tax", async () => {
  const { fonctions } = await chargerNoyauNode();
  let n = 0;
  const nouvelId = () => `id${String(++n)}`;
  const depart = etatRessourcesInitial({
    nouvelId,
    maintenant: () => MAINTENANT,
    nomBibliotheque: () => "Principale",
  });
  const catalogue = catalogueDemo(depart, nouvelId, MAINTENANT);
  const { arbre, prix } = metreDemo(catalogue.ouvrages, nouvelId);
  const reponse = fonctions.calculProjet(
    {
      affaire: { id: "demo", statut: "brouillon", devise: "XOF" },
      metre: arbre,
      prix,
      ressources: { ...catalogue.etat, affectations: { demo: catalogue.bibliothequeId } },
      parametres: PARAMETRES_DEFAUT,
    },
    MAINTENANT,
  );
  if (!reponse.ok) throw new Error(reponse.erreur.message);
  const { totaux, dqe } = reponse.resultat;
  expect([totaux.postes, totaux.chiffres]).toEqual([12, 12]);
  expect(dqe?.dqe).toMatchObject({
    totalHt: "36813566",
    tva: "6626442",
    totalTtc: "43440008",
    postesIncomplets: [],
  });
  // the earthworks lot sells at 8 % profit: stripping 600 of direct cost gives 857
  const decapage = Object.keys(arbre.noeuds).find(
    (id) => arbre.noeuds[id]?.designation === "Décapage de terre végétale",
  );
  expect(dqe?.pus[decapage ?? ""]).toBe("857");
});
