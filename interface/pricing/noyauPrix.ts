// The core the pricing page computes with: the module the start-up loaded.
import { chargerNoyauPage } from "../valeurs/chargement.page";
import type { FonctionsNoyau } from "../valeurs/fonctions";

const noyau = await chargerNoyauPage();

export function useNoyauPrix(): FonctionsNoyau {
  return noyau;
}
