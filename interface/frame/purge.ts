// One-time clean-up of four projects that early builds filled in by themselves.
import { CLES, ecrirePreference } from "../commun/preferences";

const AFFAIRES_DE_REMPLISSAGE = [
  "7d1b3c2e-5a8f-4c1e-9b2d-1f3a4c5e6d70",
  "2a6c8e0f-1b3d-4f5a-8c7e-9d0b1a2c3e41",
  "9f4e2d1c-3b5a-4e7f-8a9c-0d1e2f3a4b52",
  "4c7a9e1b-2d3f-4a5c-9e8b-7f6a5d4c3b63",
];

/** Runs once per installation; a storage that cannot be read or written skips it. */
export function purgerUneFois(
  supprimerAffaire: (id: string) => void,
  maintenant: () => string = () => new Date().toISOString(),
): void {
  try {
    if (globalThis.localStorage.getItem(CLES.purge) !== null) return;
  } catch {
    return;
  }
  for (const id of AFFAIRES_DE_REMPLISSAGE) supprimerAffaire(id);
  ecrirePreference(CLES.purge, maintenant());
}
