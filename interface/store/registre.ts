// What per-project stores ask of the project register, and the application's port to it: the
// stores are created before the register is known, and the application plugs the register in at
// start-up. Until then the port answers as an empty register does.

export interface Registre {
  /** True for a `brouillon` project and for an id the register does not hold. */
  readonly estModifiable: (id: string) => boolean;
  /** Sets the project's modification date to now; nothing for an unknown id. */
  readonly toucher: (id: string) => void;
}

const REGISTRE_VIDE: Registre = { estModifiable: () => true, toucher: () => undefined };

let branche: Registre = REGISTRE_VIDE;

/** The register the application's stores use, whichever is plugged in. */
export const registre: Registre = {
  estModifiable: (id) => branche.estModifiable(id),
  toucher: (id) => {
    branche.toucher(id);
  },
};

/** Plugs the application's register into the port. */
export function brancherRegistre(source: Registre): void {
  branche = source;
}
