// The core for the settings fields: start-up has loaded it before any view is drawn.
import { chargerNoyauPage } from "../../../valeurs/chargement.page";
import type { FonctionsNoyau } from "../../../valeurs/fonctions";

const noyau = await chargerNoyauPage();

export function useNoyau(): FonctionsNoyau {
  return noyau;
}
