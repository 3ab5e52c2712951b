import { beforeAll, describe, expect, it, vi } from "vitest";
import { projetReference } from "../valeurs/bench/projetReference";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { CalculProjet, EntreesProjet } from "../valeurs/chiffrage";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { Noyau, ReponseNoyau } from "../valeurs/liaison";
import { creerCalculsAffaires } from "./calculsAffaires";

const MAINTENANT = "2026-12-16T00:00:00.000Z";
let noyau: Noyau;
let fonctions: FonctionsNoyau;
let entrees: EntreesProjet;

beforeAll(async () => {
  ({ noyau, fonctions } = await chargerNoyauNode());
  // the reference project carries its date, which is given apart here
  entrees = projetReference(0.01) as unknown as EntreesProjet;
});

/** A background thread under the test's hand: requests wait until the test answers them. */
function filDiffere() {
  const envois: { entrees: EntreesProjet; repondre: () => void; echouer: () => void }[] = [];
  const travaux: (() => void)[] = [];
  const signaler = vi.fn();
  const differes = {
    envoyer: (e: EntreesProjet, maintenant: string) =>
      new Promise<ReponseNoyau<CalculProjet>>((resoudre, rejeter) => {
        envois.push({
          entrees: e,
          repondre: () => {
            resoudre(noyau.appeler("calculProjet", { ...e, maintenant }));
          },
          echouer: () => {
            rejeter(new Error("fil perdu"));
          },
        });
      }),
    differer: (travail: () => void) => travaux.push(travail),
    signaler,
  };
  const peindre = () => {
    for (const travail of travaux.splice(0)) travail();
  };
  const attendre = () => new Promise((fin) => setTimeout(fin, 0));
  return { differes, envois, peindre, attendre, signaler };
}

const direct = (e: EntreesProjet) => {
  const reponse = fonctions.calculProjet(e, MAINTENANT);
  if (!reponse.ok) throw new Error(reponse.erreur.message);
  return reponse.resultat;
};

describe("project figures computed in the background", () => {
  it("send the latest inputs only, and keep the last figures until the new ones arrive", async () => {
    const fil = filDiffere();
    const calculer = creerCalculsAffaires(fonctions, fil.differes);
    const renomme = (nom: string) => ({ ...entrees, affaire: { ...entrees.affaire, nom } });

    expect(calculer(entrees, MAINTENANT)).toBeUndefined();
    expect(fil.envois).toHaveLength(0); // nothing leaves before the frame is painted
    fil.peindre();
    expect(fil.envois.map((envoi) => envoi.entrees)).toEqual([entrees]);

    // two newer versions while the first is computed: the older of them is never sent
    calculer(renomme("Lycée"), MAINTENANT);
    const derniere = renomme("Hôpital");
    calculer(derniere, MAINTENANT);
    fil.peindre();
    expect(fil.envois).toHaveLength(1);

    fil.envois[0]?.repondre();
    await fil.attendre();
    expect(fil.signaler).toHaveBeenCalledTimes(1);
    fil.peindre();
    expect(fil.envois).toHaveLength(2);
    expect(fil.envois[1]?.entrees).toBe(derniere);
    // the first figures stay on screen meanwhile
    expect(calculer(derniere, MAINTENANT)).toEqual(direct(entrees));

    fil.envois[1]?.repondre();
    await fil.attendre();
    expect(calculer(derniere, MAINTENANT)).toEqual(direct(derniere));
    fil.peindre();
    expect(fil.envois).toHaveLength(2); // same inputs, no new call
  });

  it("are computed on the page's thread once the background thread fails", async () => {
    const fil = filDiffere();
    const erreurs = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const calculer = creerCalculsAffaires(fonctions, fil.differes);
    calculer(entrees, MAINTENANT);
    fil.peindre();
    fil.envois[0]?.echouer();
    await fil.attendre();
    expect(calculer(entrees, MAINTENANT)).toEqual(direct(entrees));
    expect(erreurs).toHaveBeenCalledOnce();

    const autre = { ...entrees, affaire: { ...entrees.affaire, nom: "Marché" } };
    calculer(autre, MAINTENANT);
    fil.peindre();
    expect(fil.envois).toHaveLength(1);
    expect(calculer(autre, MAINTENANT)).toEqual(direct(autre));
  });
});
