// The assemblies' pure operations: creation with its code, update, duplication, deletion, and
// the composition's lines.
import { avecEntree, sansEntree } from "../store/cartes";
import type { EtatRessources, LigneComposition, Ouvrage } from "../enregistrements/ressources";

export type ChampsOuvrage = Partial<Omit<Ouvrage, "id" | "lignes">>;

/** `OUV-` and the number of assemblies plus one, whatever codes exist. */
export const codeOuvrage = (etat: EtatRessources) =>
  `OUV-${String(etat.ordreOuvrages.length + 1).padStart(3, "0")}`;

export function creerOuvrage(
  etat: EtatRessources,
  id: string,
  champs: ChampsOuvrage = {},
): EtatRessources {
  const ouvrage: Ouvrage = {
    id,
    code: codeOuvrage(etat),
    designation: "",
    unite: "",
    ...champs,
    lignes: [],
  };
  return {
    ...etat,
    ouvrages: avecEntree(etat.ouvrages, id, ouvrage),
    ordreOuvrages: [...etat.ordreOuvrages, id],
  };
}

function remplacer(etat: EtatRessources, ouvrage: Ouvrage): EtatRessources {
  return { ...etat, ouvrages: avecEntree(etat.ouvrages, ouvrage.id, ouvrage) };
}

export function modifierOuvrage(
  etat: EtatRessources,
  id: string,
  champs: ChampsOuvrage,
): EtatRessources {
  const ouvrage = etat.ouvrages[id];
  if (!ouvrage) return etat;
  const change = Object.entries(champs).some(
    ([cle, valeur]) => ouvrage[cle as keyof Ouvrage] !== valeur,
  );
  return change ? remplacer(etat, { ...ouvrage, ...champs }) : etat;
}

/** A copy with new ids for itself, its lines and its crew, named with the suffix, right after
 * the source. */
export function dupliquerOuvrage(
  etat: EtatRessources,
  source: string,
  nouvelId: () => string,
  suffixe: string,
): { etat: EtatRessources; id: string | undefined } {
  const modele = etat.ouvrages[source];
  if (!modele) return { etat, id: undefined };
  const id = nouvelId();
  const copie: Ouvrage = {
    ...modele,
    id,
    designation: `${modele.designation} ${suffixe}`.trim(),
    lignes: modele.lignes.map((ligne) => ({ ...ligne, id: nouvelId() })),
    ...(modele.equipe ? { equipe: modele.equipe.map((m) => ({ ...m, id: nouvelId() })) } : {}),
  };
  const rang = etat.ordreOuvrages.indexOf(source);
  return {
    id,
    etat: {
      ...etat,
      ouvrages: avecEntree(etat.ouvrages, id, copie),
      ordreOuvrages: [
        ...etat.ordreOuvrages.slice(0, rang + 1),
        id,
        ...etat.ordreOuvrages.slice(rang + 1),
      ],
    },
  };
}

export function supprimerOuvrage(etat: EtatRessources, id: string): EtatRessources {
  if (!etat.ouvrages[id]) return etat;
  return {
    ...etat,
    ouvrages: sansEntree(etat.ouvrages, id),
    ordreOuvrages: etat.ordreOuvrages.filter((autre) => autre !== id),
  };
}

/** A line without resource, quantity or waste. */
export const ligneVide = (id: string): LigneComposition => ({
  id,
  ressourceId: null,
  quantite: "",
  perte: "",
});

/** The lines with the new one after the given line, or at the end. */
export function lignesAvec(
  lignes: readonly LigneComposition[],
  ligne: LigneComposition,
  apres?: string,
): readonly LigneComposition[] {
  const rang = apres === undefined ? -1 : lignes.findIndex((l) => l.id === apres);
  return rang < 0
    ? [...lignes, ligne]
    : [...lignes.slice(0, rang + 1), ligne, ...lignes.slice(rang + 1)];
}

/** The lines with the fields merged into one of them; the same list when nothing changes. */
export function lignesModifiees(
  lignes: readonly LigneComposition[],
  ligneId: string,
  champs: Partial<Omit<LigneComposition, "id">>,
): readonly LigneComposition[] {
  const ligne = lignes.find((l) => l.id === ligneId);
  const change =
    ligne !== undefined &&
    Object.entries(champs).some(([cle, valeur]) => ligne[cle as keyof LigneComposition] !== valeur);
  if (!change) return lignes;
  return lignes.map((l) => (l.id === ligneId ? { ...l, ...champs } : l));
}

/** The lines without that one; the same list when it is not there. */
export function lignesSans(
  lignes: readonly LigneComposition[],
  ligneId: string,
): readonly LigneComposition[] {
  return lignes.some((l) => l.id === ligneId) ? lignes.filter((l) => l.id !== ligneId) : lignes;
}

function avecLignes(
  etat: EtatRessources,
  ouvrageId: string,
  edition: (lignes: readonly LigneComposition[]) => readonly LigneComposition[],
): EtatRessources {
  const ouvrage = etat.ouvrages[ouvrageId];
  if (!ouvrage) return etat;
  const lignes = edition(ouvrage.lignes);
  return lignes === ouvrage.lignes ? etat : remplacer(etat, { ...ouvrage, lignes });
}

/** A line without resource, quantity or waste after the given line, or at the end. */
export function ajouterLigne(
  etat: EtatRessources,
  ouvrageId: string,
  id: string,
  apres?: string,
): EtatRessources {
  return avecLignes(etat, ouvrageId, (lignes) => lignesAvec(lignes, ligneVide(id), apres));
}

export function modifierLigne(
  etat: EtatRessources,
  ouvrageId: string,
  ligneId: string,
  champs: Partial<Omit<LigneComposition, "id">>,
): EtatRessources {
  return avecLignes(etat, ouvrageId, (lignes) => lignesModifiees(lignes, ligneId, champs));
}

export function supprimerLigne(
  etat: EtatRessources,
  ouvrageId: string,
  ligneId: string,
): EtatRessources {
  return avecLignes(etat, ouvrageId, (lignes) => lignesSans(lignes, ligneId));
}
