// Additions to the catalogue shared by the base catalogue merge and the demonstration project:
// generated codes, new resources and assemblies appended in order, and a price recorded only
// where a library has none.
import { avecEntree } from "../store/cartes";
import { codeRessource } from "./catalogue";
import { codeOuvrage } from "./ouvrages";
import { estEditable } from "./prixBibliotheque";
import type {
  Bibliotheque,
  EtatRessources,
  LigneComposition,
  Ouvrage,
  Ressource,
  SourcePrix,
} from "../enregistrements/ressources";

/** The catalogue with a new resource at the end, its code generated. */
export function ajouterRessource(
  etat: EtatRessources,
  id: string,
  champs: Omit<Ressource, "id" | "code">,
): EtatRessources {
  const ressource: Ressource = { id, code: codeRessource(etat, champs.nature), ...champs };
  return {
    ...etat,
    ressources: avecEntree(etat.ressources, id, ressource),
    ordreRessources: [...etat.ordreRessources, id],
  };
}

/** The assemblies with a new one at the end, coded after the number of assemblies. */
export function ajouterOuvrage(
  etat: EtatRessources,
  id: string,
  champs: { designation: string; unite: string; lignes: readonly LigneComposition[] },
): EtatRessources {
  const ouvrage: Ouvrage = {
    id,
    code: codeOuvrage(etat),
    ...champs,
  };
  return {
    ...etat,
    ouvrages: avecEntree(etat.ouvrages, id, ouvrage),
    ordreOuvrages: [...etat.ordreOuvrages, id],
  };
}

/** The state with the library's price for the resource, unless it already has one (or the
 * library is unknown): then the same state. */
export function prixSiAbsent(
  etat: EtatRessources,
  bibliothequeId: string,
  ressourceId: string,
  prix: { valeur: string; majLe: string; source: SourcePrix },
): EtatRessources {
  const bibliotheque = etat.bibliotheques[bibliothequeId];
  if (!bibliotheque || Object.hasOwn(bibliotheque.prix, ressourceId)) return etat;
  return {
    ...etat,
    bibliotheques: avecEntree(etat.bibliotheques, bibliothequeId, {
      ...bibliotheque,
      prix: avecEntree(bibliotheque.prix, ressourceId, prix),
    }),
  };
}

export const NOM_BIBLIOTHEQUE_BASE = "Veravidide VO — Abidjan";

/** Where base prices in XOF may be written: the given library when it is editable and in XOF,
 * else the editable XOF library named after the base catalogue, else a new one of that name. */
export function bibliothequeXof(
  etat: EtatRessources,
  souhaitee: string | null,
  nouvelle: { id: string; maintenant: string },
): { etat: EtatRessources; bibliothequeId: string } {
  const convient = (bibliotheque: Bibliotheque | undefined): bibliotheque is Bibliotheque =>
    bibliotheque !== undefined && bibliotheque.devise === "XOF" && estEditable(bibliotheque);
  const choisie = souhaitee === null ? undefined : etat.bibliotheques[souhaitee];
  if (convient(choisie)) return { etat, bibliothequeId: choisie.id };
  const nommee = etat.ordreBibliotheques
    .map((id) => etat.bibliotheques[id])
    .find((bibliotheque) => convient(bibliotheque) && bibliotheque.nom === NOM_BIBLIOTHEQUE_BASE);
  if (nommee) return { etat, bibliothequeId: nommee.id };
  const bibliotheque: Bibliotheque = {
    id: nouvelle.id,
    nom: NOM_BIBLIOTHEQUE_BASE,
    zone: "Abidjan",
    devise: "XOF",
    periode: nouvelle.maintenant.slice(0, 4),
    prix: {},
    origine: { type: "entreprise" },
  };
  return {
    etat: {
      ...etat,
      bibliotheques: avecEntree(etat.bibliotheques, bibliotheque.id, bibliotheque),
      ordreBibliotheques: [...etat.ordreBibliotheques, bibliotheque.id],
    },
    bibliothequeId: bibliotheque.id,
  };
}
