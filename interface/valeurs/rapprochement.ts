// Types of the core's designation similarity: what is compared, and the proposals it makes.

/** A take-off item, an assembly or a priced-file line as the similarity reads it. */
export interface Libelle {
  readonly id: string;
  readonly code?: string;
  readonly designation: string;
  readonly unite?: string;
}

/** A target by its id, with its score between 0 and 1. */
export interface Candidat {
  readonly id: string;
  readonly score: number;
}

/** One item's proposals: up to 3 candidates best first, the proposed target, and whether it is
 * safe enough to be ticked by default. */
export interface PropositionLiaison {
  readonly posteId: string;
  readonly candidats: readonly Candidat[];
  readonly propose: string | null;
  readonly sur: boolean;
}
