// The core the execution views compute with: the module the start-up loaded.
import { chargerNoyauPage } from "../valeurs/chargement.page";

export const noyauExecution = await chargerNoyauPage();
