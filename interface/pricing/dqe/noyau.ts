// The core as the bill of quantities' views call it: loaded by start-up before any view is drawn.
import { chargerNoyauPage } from "../../valeurs/chargement.page";

export const noyauDqe = await chargerNoyauPage();
