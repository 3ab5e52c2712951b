// Project sessions of the WebAssembly build against its calculProjet: generated projects receive
// random edits as merge patches, and every answer laid over the known figures by the facade's
// appliquerChangement must give what a whole calculProjet of the same state gives (the entries
// listed being exactly those that changed).
// KORVANE_SESSION_ETAPES sets the number of edits per project for a longer run.
import { beforeAll, describe, expect, it } from "vitest";
import { chargerNoyauNode } from "./chargement.node";
import type { CalculProjet, ChangementFigures, FiguresProjet } from "./chiffrage";
import { appliquerChangement, figuresDe } from "./figures";
import type { Noyau } from "./liaison";
import { mulberry32 } from "./hasard.essai";

type Json = null | boolean | number | string | Json[] | { [cle: string]: Json };
type Objet = { [cle: string]: Json };

const ETAPES = Number(process.env.KORVANE_SESSION_ETAPES ?? 120);
const UNITES = ["m²", "m³", "ml", "u", "kg", "ens"];
const NATURES = ["materiau", "main_oeuvre", "materiel", "sous_traitance"];
const NB_RESSOURCES = 12;
const NB_OUVRAGES = 6;

/** The same edits on every run. */
function alea(graine: number) {
  const suivant = mulberry32(graine);
  const tirer = (n: number) => Math.floor(suivant() * n);
  const pile = (p = 0.5) => suivant() < p;
  const choisir = <T>(valeurs: readonly T[]): T => valeurs[tirer(valeurs.length)] as T;
  const nombre = () =>
    pile(0.1) ? choisir(["", "abc", "-2", "0", "1/3", "1e3"]) : `${1 + tirer(2000)}.${tirer(100)}`;
  return { tirer, pile, choisir, nombre };
}
type Hasard = ReturnType<typeof alea>;

const ressource = (h: Hasard) => `r${h.tirer(NB_RESSOURCES)}`;
const composition = (h: Hasard): Json =>
  Array.from({ length: 1 + h.tirer(4) }, (_, j) => ({
    id: `c${j}`,
    ressourceId: h.pile(0.9) ? ressource(h) : null,
    quantite: h.nombre(),
    perte: h.pile() ? "5" : "",
  }));
const prixPoste = (h: Hasard): Json =>
  h.choisir([
    () => ({ source: "direct", debourse: h.nombre(), benefice: "" }),
    () => ({ source: "ouvrage", composition: composition(h), benefice: "" }),
    () => ({ source: "ouvrage", ouvrageId: `o${h.tirer(NB_OUVRAGES + 1)}`, benefice: "15" }),
    () => ({ source: "ouvrage", ouvrageId: `o${h.tirer(NB_OUVRAGES)}` }),
  ])();
const ligne = (h: Hasard): Json =>
  h.pile(0.3)
    ? { type: "ligne", formule: h.choisir(["2*(3,5+1)", "10/3", "7/0", "2*(", ""]) }
    : {
        type: "ligne",
        deduction: h.pile(0.15),
        nombre: h.pile() ? String(1 + h.tirer(3)) : "",
        longueur: h.nombre(),
        largeur: h.nombre(),
        hauteur: h.nombre(),
      };
const poste = (h: Hasard): Json => ({
  type: "poste",
  unite: h.choisir(UNITES),
  quantiteSaisie: h.pile(0.3) ? h.nombre() : "",
});

function projetGenere(h: Hasard): Objet {
  const noeuds: Objet = {};
  const enfants: Record<string, string[]> = { racine: [] };
  const postes: Objet = {};
  let nbPostes = 0;
  let nbLignes = 0;
  for (let l = 0; l < 3; l++) {
    const lot = `L${l}`;
    noeuds[lot] = { type: "lot", installation: l === 2 };
    enfants.racine?.push(lot);
    enfants[lot] = [];
    for (let s = 0; s < 2; s++) {
      const sousLot = `${lot}.${s}`;
      noeuds[sousLot] = { type: "lot" };
      enfants[lot].push(sousLot);
      enfants[sousLot] = [];
      for (let p = 0, n = 1 + h.tirer(4); p < n; p++) {
        const id = `p${nbPostes++}`;
        noeuds[id] = poste(h);
        enfants[sousLot].push(id);
        enfants[id] = [];
        for (let k = 0, m = h.tirer(5); k < m; k++) {
          const idLigne = `l${nbLignes++}`;
          noeuds[idLigne] = ligne(h);
          enfants[id].push(idLigne);
        }
        postes[id] = prixPoste(h);
      }
    }
  }
  const ressources: Objet = {};
  const prixB1: Objet = {};
  const prixB2: Objet = {};
  for (let i = 0; i < NB_RESSOURCES; i++) {
    ressources[`r${i}`] = { unite: "u", nature: NATURES[i % 4] ?? "materiau" };
    if (i % 5 !== 4) prixB1[`r${i}`] = { valeur: h.nombre(), majLe: "2025-01-01T00:00:00.000Z" };
    prixB2[`r${i}`] = { valeur: h.nombre(), majLe: "2025-03-01T00:00:00.000Z" };
  }
  const ouvrages: Objet = {};
  for (let i = 0; i < NB_OUVRAGES; i++) ouvrages[`o${i}`] = { lignes: composition(h) };
  return {
    affaire: { id: "A", statut: "brouillon", devise: "XOF" },
    metre: { noeuds, enfants },
    prix: { k: {}, beneficeLots: { L0: "8" }, postes },
    ressources: {
      ressources,
      bibliotheques: {
        b1: { devise: "XOF", prix: prixB1 },
        b2: { devise: "EUR", prix: prixB2 },
      },
      ordreBibliotheques: ["b1", "b2"],
      ouvrages,
      affectations: {},
      surcharges: { A: { r0: "100" } },
    },
    parametres: { majorationMateriaux: "5", chargesSociales: "12" },
    maintenant: "2025-09-01T12:00:00.000Z",
  };
}

/** RFC 7396, applied to plain JSON values. */
function fusionner(cible: Json, patch: Json): Json {
  if (patch === null || typeof patch !== "object" || Array.isArray(patch)) return patch;
  const resultat: Objet =
    cible !== null && typeof cible === "object" && !Array.isArray(cible) ? { ...cible } : {};
  const entrees = new Map(Object.entries(resultat));
  for (const [cle, valeur] of Object.entries(patch)) {
    if (valeur === null) entrees.delete(cle);
    else entrees.set(cle, fusionner(entrees.get(cle) ?? null, valeur));
  }
  return Object.fromEntries(entrees);
}

function metreDe(projet: Objet) {
  const metre = projet.metre as {
    noeuds: Record<string, Objet>;
    enfants: Record<string, string[]>;
  };
  const enfantsDe = (id: string) => metre.enfants[id] ?? [];
  const ids = (type: string) => {
    const trouves: string[] = [];
    const pile = ["racine"];
    while (pile.length > 0) {
      for (const enfant of enfantsDe(pile.pop() ?? "")) {
        if (metre.noeuds[enfant]?.type === type) trouves.push(enfant);
        pile.push(enfant);
      }
    }
    return trouves;
  };
  const parentDe = (id: string) =>
    Object.keys(metre.enfants).find((p) => enfantsDe(p).includes(id)) ?? "racine";
  return { enfantsDe, ids, parentDe };
}

/** One random edit as a merge patch, or the patch mending an input broken on purpose. */
function edition(h: Hasard, projet: Objet, etat: { compteur: number; reparation: Json }): Json {
  if (etat.reparation !== null && h.pile()) {
    const reparation = etat.reparation;
    etat.reparation = null;
    return reparation;
  }
  const { enfantsDe, ids, parentDe } = metreDe(projet);
  const [lignes, postes, lots] = [ids("ligne"), ids("poste"), ids("lot")];
  const metre = (noeuds: Objet, enfants?: Objet): Json =>
    enfants ? { metre: { noeuds, enfants } } : { metre: { noeuds } };
  const sans = (liste: string[], id: string) => liste.filter((e) => e !== id);
  const inserer = (liste: string[], id: string) => {
    const copie = [...liste];
    copie.splice(h.tirer(copie.length + 1), 0, id);
    return copie;
  };
  const nouveau = `n${etat.compteur++}`;
  const editions: (() => Json | undefined)[] = [
    () =>
      lignes.length > 0
        ? metre({
            [h.choisir(lignes)]: {
              [h.choisir(["longueur", "largeur", "hauteur", "nombre"])]: h.nombre(),
            },
          })
        : undefined,
    () =>
      lignes.length > 0
        ? metre({ [h.choisir(lignes)]: { formule: h.choisir(["10/3", "2*(", "", "4*2,5"]) } })
        : undefined,
    () => {
      if (lignes.length === 0) return undefined;
      const id = h.choisir(lignes);
      const parent = parentDe(id);
      return metre({ [id]: null }, { [parent]: sans(enfantsDe(parent), id) });
    },
    () => {
      if (postes.length === 0) return undefined;
      const parent = h.choisir(postes);
      return metre({ [nouveau]: ligne(h) }, { [parent]: inserer(enfantsDe(parent), nouveau) });
    },
    () => {
      if (postes.length === 0 || lots.length === 0) return undefined;
      const id = h.choisir(postes);
      const ancien = parentDe(id);
      const cible = h.choisir(lots);
      const reste = sans(enfantsDe(ancien), id);
      return metre(
        {},
        { [ancien]: reste, [cible]: inserer(cible === ancien ? reste : enfantsDe(cible), id) },
      );
    },
    () => {
      if (postes.length === 0) return undefined;
      const id = h.choisir(postes);
      const parent = parentDe(id);
      const noeuds: Objet = { [id]: null };
      for (const enfant of enfantsDe(id)) noeuds[enfant] = null;
      return metre(noeuds, { [parent]: sans(enfantsDe(parent), id), [id]: null });
    },
    () => {
      if (lots.length === 0) return undefined;
      const parent = h.choisir(lots);
      return {
        metre: {
          noeuds: { [nouveau]: poste(h) },
          enfants: { [parent]: [...enfantsDe(parent), nouveau] },
        },
        prix: { postes: { [nouveau]: prixPoste(h) } },
      };
    },
    () =>
      postes.length > 0
        ? metre({
            [h.choisir(postes)]: h.pile()
              ? { unite: h.choisir(UNITES) }
              : { quantiteSaisie: h.nombre() },
          })
        : undefined,
    () => ({
      ressources: {
        bibliotheques: {
          [h.pile() ? "b1" : "b2"]: {
            prix: { [ressource(h)]: h.pile(0.85) ? { valeur: h.nombre() } : null },
          },
        },
      },
    }),
    () => ({ ressources: { surcharges: { A: { [ressource(h)]: h.pile() ? h.nombre() : null } } } }),
    () => {
      const k = {
        [h.choisir(["fraisChantier", "fraisGeneraux", "aleas", "benefice"])]: h.pile(0.8)
          ? h.nombre()
          : null,
      };
      return h.pile() ? { prix: { k } } : { parametres: { k } };
    },
    () =>
      lots.length > 0
        ? { prix: { beneficeLots: { [h.choisir(lots)]: h.pile(0.7) ? h.nombre() : null } } }
        : undefined,
    () => ({
      ressources: {
        ouvrages: {
          [`o${h.tirer(NB_OUVRAGES + 1)}`]: h.pile(0.9) ? { lignes: composition(h) } : null,
        },
      },
    }),
    () =>
      h.pile(0.8)
        ? { ressources: { affectations: { A: h.choisir(["b1", "b2", null, "b9"]) } } }
        : { ressources: { ordreBibliotheques: h.pile() ? ["b2", "b1"] : ["b1", "b2"] } },
    () =>
      postes.length > 0 ? { prix: { postes: { [h.choisir(postes)]: prixPoste(h) } } } : undefined,
    () =>
      h.choisir<() => Json>([
        () => ({ parametres: { arrondi: { pas: h.pile() ? "5" : "0.01" } } }),
        () => ({ parametres: { chargesSociales: h.nombre() } }),
        () => ({ prix: { majorationMateriaux: h.pile() ? h.nombre() : null } }),
        () => ({ prix: { tva: h.nombre() } }),
        () =>
          postes.length > 0 && h.pile()
            ? {
                prix: {
                  gel: {
                    arrondi: { pas: "1" },
                    tva: "18",
                    kProjet: { benefice: "7" },
                    postes: {
                      [h.choisir(postes)]: {
                        debourse: h.nombre(),
                        lignesEnErreur: h.tirer(2),
                        k: { pourcents: { benefice: "5" }, origineBenefice: "poste" },
                      },
                    },
                  },
                },
              }
            : { prix: { gel: null } },
        () => ({ ressources: { ressources: { [ressource(h)]: { nature: h.choisir(NATURES) } } } }),
      ])(),
    () => {
      if (lignes.length === 0) return undefined;
      const id = h.choisir(lignes);
      etat.reparation = metre({ [id]: { type: "ligne", longueur: "2" } });
      return metre({ [id]: h.pile() ? { longueur: 3 } : { type: "lot" } });
    },
    () => {
      if (h.pile(0.3)) {
        etat.reparation = { maintenant: "2025-10-01T00:00:00Z" };
        return { maintenant: "hier" };
      }
      return { affaire: { devise: h.pile() ? "EUR" : "XOF" } };
    },
  ];
  // Edits of the take-off's dimensions are the most frequent, as in use.
  const choix = h.pile(0.15) ? 0 : h.tirer(editions.length);
  return editions[choix]?.() ?? { prix: { moyens: [] } };
}

interface Reponse<T = Objet & { session: number }> {
  ok: boolean;
  resultat: T;
  erreur?: { code: string };
}
const lire = <T = Objet & { session: number }>(texte: string) => JSON.parse(texte) as Reponse<T>;

/** The text of a value with every object's keys in order, as the core writes them. */
const canonique = (valeur: unknown): string =>
  JSON.stringify(valeur, (_cle, v: unknown) =>
    v !== null && typeof v === "object" && !Array.isArray(v)
      ? Object.fromEntries(Object.entries(v).sort(([a], [b]) => (a < b ? -1 : 1)))
      : v,
  );

/** Each entry a change lists must differ from the one known. */
function verifierChangees(connues: Readonly<Record<string, unknown>>, changes: object, ou: string) {
  for (const [id, entree] of Object.entries(changes)) {
    const connue = Object.hasOwn(connues, id) ? JSON.stringify(connues[id]) : undefined;
    expect(connue, `${ou} : ${id}`).not.toBe(JSON.stringify(entree));
  }
}

/** A session's answer is what changed: the members that grow hold only the entries that did. */
function verifierChangement(avant: FiguresProjet, change: ChangementFigures, ou: string) {
  expect(change, ou).not.toHaveProperty("document");
  expect(change.verifications, ou).not.toHaveProperty("liste");
  verifierChangees(avant.postes, change.postes, ou);
  verifierChangees(avant.verifications.parPoste, change.verifications.parPoste, ou);
  if (change.verifications.ordrePostes)
    expect(change.verifications.ordrePostes, ou).not.toEqual(avant.verifications.ordrePostes);
  if (avant.dqe && change.dqe) {
    verifierChangees(avant.dqe.dqe.montants, change.dqe.dqe.montants, ou);
    verifierChangees(avant.dqe.dqe.sousTotaux, change.dqe.dqe.sousTotaux, ou);
    verifierChangees(avant.dqe.pus, change.dqe.pus, ou);
    verifierChangees(avant.dqe.quantites, change.dqe.quantites, ou);
    if (change.dqe.dqe.postesIncomplets)
      expect(change.dqe.dqe.postesIncomplets, ou).not.toEqual(avant.dqe.dqe.postesIncomplets);
  }
}

let noyau: Noyau;
beforeAll(async () => {
  ({ noyau } = await chargerNoyauNode());
});

describe("session d'un projet (WebAssembly)", () => {
  it("répond à chaque édition ce que calculProjet donne de l'état atteint", () => {
    for (let graine = 1; graine <= 20; graine++) {
      const h = alea(graine);
      let projet = projetGenere(h);
      const ouverture = lire(noyau.ouvrirSession(JSON.stringify(projet)));
      expect(ouverture.ok).toBe(true);
      const session = ouverture.resultat.session;
      const premier = lire<CalculProjet>(
        noyau.appelerTexte("calculProjet", JSON.stringify(projet)),
      ).resultat;
      let figures = figuresDe(premier);
      const etat = { compteur: 0, reparation: null as Json };
      for (let etape = 0; etape < ETAPES; etape++) {
        const patch = edition(h, projet, etat);
        projet = fusionner(projet, patch) as Objet;
        const texteAttendu = noyau.appelerTexte("calculProjet", JSON.stringify(projet));
        const attendu = lire<CalculProjet>(texteAttendu);
        const obtenu = lire<ChangementFigures>(
          noyau.appliquerSession(session, JSON.stringify(patch)),
        );
        const ou = `graine ${graine}, étape ${etape} : ${JSON.stringify(patch)}`;
        if (!attendu.ok) {
          expect(obtenu, ou).toEqual(attendu);
          continue;
        }
        expect(obtenu.ok, ou).toBe(true);
        // The changes laid over the known figures by the facade, the figures are calculProjet's
        // without its document.
        verifierChangement(figures, obtenu.resultat, ou);
        figures = appliquerChangement(figures, obtenu.resultat);
        expect(attendu.resultat.document, ou).not.toBeUndefined();
        expect(canonique(figures), ou).toBe(canonique(figuresDe(attendu.resultat)));
        if (etape % 50 === 49) {
          expect(noyau.figuresSession(session), ou).toBe(texteAttendu);
        }
      }
      noyau.fermerSession(session);
      expect(lire(noyau.figuresSession(session)).erreur?.code).toBe("session_inconnue");
    }
  }, 300_000);
});
