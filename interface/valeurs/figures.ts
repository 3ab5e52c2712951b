// A project's figures kept up to date from its session's answers: each answer replaces every
// member, and those that grow with the project come as the entries that changed, laid over the
// kept ones.
import type { CalculProjet, ChangementFigures, FiguresProjet, ResumeDqe } from "./chiffrage";

type Entrees<T> = Readonly<Record<string, T>>;

/** The kept entries with the changed ones laid over them (null removes an entry). */
function remplacerEntrees<T>(gardees: Entrees<T>, changees: Entrees<T | null>): Entrees<T> {
  const cles = Object.keys(changees);
  if (cles.length === 0) return gardees;
  const resultat: Record<string, T> = { ...gardees };
  for (const cle of cles) {
    const entree = changees[cle];
    if (entree === null || entree === undefined) Reflect.deleteProperty(resultat, cle);
    else resultat[cle] = entree;
  }
  return resultat;
}

/** The kept values without the removed keys, with the changed ones laid over them (a null
 * is a value). */
function remplacerValeurs<T>(
  gardees: Entrees<T>,
  retires: readonly string[],
  changees: Entrees<T>,
): Entrees<T> {
  const cles = Object.keys(changees);
  if (cles.length === 0 && !retires.some((cle) => Object.hasOwn(gardees, cle))) return gardees;
  const resultat: Record<string, T> = { ...gardees };
  for (const cle of retires) Reflect.deleteProperty(resultat, cle);
  for (const cle of cles) resultat[cle] = changees[cle] as T;
  return resultat;
}

const SANS_DQE: ResumeDqe = {
  dqe: {
    montants: {},
    sousTotaux: {},
    totalHt: "0",
    tva: "0",
    totalTtc: "0",
    postesIncomplets: [],
  },
  devise: "",
  postes: 0,
  pus: {},
  quantites: {},
};

function dqeApres(avant: ResumeDqe | null, change: ChangementFigures["dqe"]): ResumeDqe | null {
  if (change === null) return null;
  const { retires = [], ...membres } = change;
  const gardee = avant ?? SANS_DQE;
  return {
    ...membres,
    dqe: {
      ...membres.dqe,
      montants: remplacerValeurs(gardee.dqe.montants, retires, membres.dqe.montants),
      sousTotaux: remplacerValeurs(gardee.dqe.sousTotaux, retires, membres.dqe.sousTotaux),
      postesIncomplets: membres.dqe.postesIncomplets ?? gardee.dqe.postesIncomplets,
    },
    pus: remplacerValeurs(gardee.pus, retires, membres.pus),
    quantites: remplacerValeurs(gardee.quantites, retires, membres.quantites),
  };
}

function verificationsApres(
  avant: FiguresProjet["verifications"],
  change: ChangementFigures["verifications"],
): FiguresProjet["verifications"] {
  const parPoste = remplacerEntrees(avant.parPoste, change.parPoste);
  const ordrePostes = change.ordrePostes ?? avant.ordrePostes;
  const liste =
    parPoste === avant.parPoste && ordrePostes === avant.ordrePostes
      ? avant.liste
      : ordrePostes.flatMap((id) => parPoste[id] ?? []);
  return { ...change, liste, parPoste, ordrePostes };
}

/** The figures after a change, from the figures before it. */
export function appliquerChangement(
  avant: FiguresProjet,
  changement: ChangementFigures,
): FiguresProjet {
  return {
    ...changement,
    postes: remplacerEntrees(avant.postes, changement.postes),
    dqe: dqeApres(avant.dqe, changement.dqe),
    verifications: verificationsApres(avant.verifications, changement.verifications),
  };
}

/** calculProjet's result as the views get it, without the bill of quantities' document. */
export function figuresDe(calcul: CalculProjet): FiguresProjet {
  const figures: FiguresProjet & { document?: unknown } = { ...calcul };
  delete figures.document;
  return figures;
}
