// The core's proposals read back onto the records: each item with its candidate assemblies.
import type { ArbreMetre, Poste } from "../../enregistrements/metre";
import type { PrixProjet } from "../../enregistrements/prix";
import type { EtatRessources, Ouvrage } from "../../enregistrements/ressources";
import type { FonctionsNoyau } from "../../valeurs/fonctions";
import type { ReponseNoyau } from "../../valeurs/liaison";
import { libellePoste, libellesOuvrages, postesAChiffrer } from "./liaison";

export interface CandidatOuvrage {
  readonly ouvrage: Ouvrage;
  readonly score: number;
}

export interface LigneLiaison {
  readonly poste: Poste;
  readonly candidats: readonly CandidatOuvrage[];
  readonly propose: string | null;
  readonly sur: boolean;
}

export type NoyauLiaison = Pick<FonctionsNoyau, "propositionsLiaison" | "suggestionsOuvrage">;

function resultat<T>(reponse: ReponseNoyau<T>): T {
  // the inputs are records already read at the door: a refusal is a fault, not a user error
  if (!reponse.ok) throw new Error(reponse.erreur.message);
  return reponse.resultat;
}

function candidatsOuvrages(
  candidats: readonly { id: string; score: number }[],
  ressources: EtatRessources,
): CandidatOuvrage[] {
  return candidats.flatMap(({ id, score }) => {
    const ouvrage = ressources.ouvrages[id];
    return ouvrage ? [{ ouvrage, score }] : [];
  });
}

/** One row per item still to be priced, in tree order. */
export function lignesLiaison(
  noyau: NoyauLiaison,
  arbre: ArbreMetre,
  prix: PrixProjet,
  ressources: EtatRessources,
): LigneLiaison[] {
  const postes = postesAChiffrer(arbre, prix);
  const propositions = resultat(
    noyau.propositionsLiaison(postes.map(libellePoste), libellesOuvrages(ressources)),
  );
  return propositions.flatMap((proposition, i) => {
    const poste = postes[i];
    return poste
      ? [
          {
            poste,
            candidats: candidatsOuvrages(proposition.candidats, ressources),
            propose: proposition.propose,
            sur: proposition.sur,
          },
        ]
      : [];
  });
}

/** The assemblies closest to one item, best first. */
export function suggestionsPoste(
  noyau: NoyauLiaison,
  poste: Poste,
  ressources: EtatRessources,
): CandidatOuvrage[] {
  return candidatsOuvrages(
    resultat(noyau.suggestionsOuvrage(libellePoste(poste), libellesOuvrages(ressources))),
    ressources,
  );
}

/** "designation (or code) · unit · 87 %" */
export function libelleCandidat({ ouvrage, score }: CandidatOuvrage): string {
  return [
    ouvrage.designation || ouvrage.code,
    ouvrage.unite,
    `${String(Math.round(score * 100))} %`,
  ]
    .filter((partie) => partie !== "")
    .join(" · ");
}
