import { beforeAll, describe, expect, it, vi } from "vitest";
import { projetReference } from "../valeurs/bench/projetReference";
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { SessionsArrierePlan } from "../valeurs/arrierePlan";
import type {
  CalculProjet,
  ChangementFigures,
  EntreesProjet,
  FiguresProjet,
} from "../valeurs/chiffrage";
import type { FonctionsNoyau } from "../valeurs/fonctions";
import type { Noyau, ReponseNoyau } from "../valeurs/liaison";
import type { LigneMetre } from "../enregistrements/metre";
import { figuresDe } from "../valeurs/figures";
import { creerCalculsAffaires, SESSIONS_OUVERTES } from "./calculsAffaires";

const MAINTENANT = "2026-12-16T00:00:00.000Z";
let noyau: Noyau;
let fonctions: FonctionsNoyau;
let entrees: EntreesProjet;

beforeAll(async () => {
  ({ noyau, fonctions } = await chargerNoyauNode());
  // the reference project carries its date, which is given apart here
  entrees = projetReference(0.01) as unknown as EntreesProjet;
});

/** A background thread under the test's hand, keeping the projects' sessions in the core:
 * requests wait until the test answers them. */
function filDiffere() {
  type Envoi = {
    genre: "ouvrir" | "changer";
    contenu: unknown;
    repondre: () => void;
    echouer: () => void;
  };
  const envois: Envoi[] = [];
  const ouvertes = new Map<string, number>();
  const fermees: string[] = [];
  const travaux: (() => void)[] = [];
  const signaler = vi.fn();
  const attente = <T>(genre: Envoi["genre"], contenu: unknown, calcul: () => unknown) =>
    new Promise<ReponseNoyau<T>>((resoudre, rejeter) => {
      envois.push({
        genre,
        contenu,
        repondre: () => {
          resoudre(calcul() as ReponseNoyau<T>);
        },
        echouer: () => {
          rejeter(new Error("fil perdu"));
        },
      });
    });
  const sessions: SessionsArrierePlan = {
    ouvrir: (cle, e, maintenant) =>
      attente<FiguresProjet>("ouvrir", { ...e, maintenant }, () => {
        const ouverture = JSON.parse(noyau.ouvrirSession(JSON.stringify({ ...e, maintenant }))) as {
          resultat: { session: number };
        };
        ouvertes.set(cle, ouverture.resultat.session);
        // as the thread gives them: without the bill of quantities' document
        const figures = JSON.parse(
          noyau.figuresSession(ouverture.resultat.session),
        ) as ReponseNoyau<CalculProjet>;
        return figures.ok ? { ok: true, resultat: figuresDe(figures.resultat) } : figures;
      }),
    changer: (cle, patch) =>
      attente<ChangementFigures>("changer", patch, () =>
        JSON.parse(noyau.appliquerSession(ouvertes.get(cle) ?? 0, JSON.stringify(patch))),
      ),
    fermer: (cle) => {
      fermees.push(cle);
    },
  };
  const differer = (travail: () => void) => travaux.push(travail);
  const differes = { sessions, differer, apresImage: differer, signaler };
  const peindre = () => {
    for (const travail of travaux.splice(0)) travail();
  };
  const attendre = () => new Promise((fin) => setTimeout(fin, 0));
  return { differes, envois, fermees, peindre, attendre, signaler };
}

/** calculProjet's figures, as the views get them. */
const direct = (e: EntreesProjet): FiguresProjet => {
  const reponse = fonctions.calculProjet(e, MAINTENANT);
  if (!reponse.ok) throw new Error(reponse.erreur.message);
  return figuresDe(reponse.resultat);
};

describe("project figures computed in the background", () => {
  it("send the latest inputs only, and keep the last figures until the new ones arrive", async () => {
    const fil = filDiffere();
    const calculer = creerCalculsAffaires(fonctions, fil.differes);
    const renomme = (nom: string) => ({ ...entrees, affaire: { ...entrees.affaire, nom } });

    expect(calculer(entrees, MAINTENANT)).toBeUndefined();
    expect(fil.envois).toHaveLength(0); // nothing leaves before the frame is painted
    fil.peindre();
    expect(fil.envois.map((envoi) => envoi.contenu)).toEqual([
      { ...entrees, maintenant: MAINTENANT },
    ]);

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
    // the project's session holds the first inputs: only the new name crosses
    expect(fil.envois[1]?.contenu).toEqual({ affaire: { nom: "Hôpital" } });
    // the first figures stay on screen meanwhile
    expect(calculer(derniere, MAINTENANT)).toEqual(direct(entrees));

    fil.envois[1]?.repondre();
    await fil.attendre();
    expect(calculer(derniere, MAINTENANT)).toEqual(direct(derniere));
    fil.peindre();
    expect(fil.envois).toHaveLength(2); // same inputs, no new call
  });

  it("send an edit as the records it changed, and keep the figures exact", async () => {
    const fil = filDiffere();
    const calculer = creerCalculsAffaires(fonctions, fil.differes);
    const repondre = async () => {
      fil.peindre();
      fil.envois.at(-1)?.repondre();
      await fil.attendre();
    };
    // the smallest reference project with items: 1,250 of them
    const projet = projetReference(0.25) as unknown as EntreesProjet;
    calculer(projet, MAINTENANT);
    await repondre();
    const ligne = Object.values(projet.metre.noeuds).find(
      (noeud): noeud is LigneMetre => noeud.type === "ligne",
    );
    if (!ligne) throw new Error("projet sans ligne");
    const idLigne = ligne.id;
    const modifiee: LigneMetre = { ...ligne, longueur: "12.5" };
    const editees = {
      ...projet,
      metre: { ...projet.metre, noeuds: { ...projet.metre.noeuds, [idLigne]: modifiee } },
    };
    calculer(editees, MAINTENANT);
    await repondre();
    expect(fil.envois.at(-1)).toMatchObject({
      genre: "changer",
      contenu: { metre: { noeuds: { [idLigne]: { longueur: "12.5" } } } },
    });
    expect(calculer(editees, MAINTENANT)).toEqual(direct(editees));
  });

  it("keep a few sessions open, closing the least recently used", async () => {
    const fil = filDiffere();
    const calculer = creerCalculsAffaires(fonctions, fil.differes);
    const projet = (n: number) => ({ ...entrees, affaire: { ...entrees.affaire, id: `a${n}` } });
    for (let n = 0; n <= SESSIONS_OUVERTES; n++) {
      calculer(projet(n), MAINTENANT);
      fil.peindre();
      fil.envois.at(-1)?.repondre();
      await fil.attendre();
    }
    expect(fil.fermees).toEqual(["a0"]);
    // a0 opens again with its whole inputs, closing a1
    const renommee = { ...projet(0).affaire, nom: "Marché" };
    calculer({ ...projet(0), affaire: renommee }, MAINTENANT);
    fil.peindre();
    expect(fil.envois.at(-1)?.genre).toBe("ouvrir");
    expect(fil.fermees).toEqual(["a0", "a1"]);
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
