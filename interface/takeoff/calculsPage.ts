// The take-off's calculations in the page: over the core module the start-up loaded, unless a
// test or a benchmark provides its own.
import { use, useContext } from "react";
import { chargerNoyauPage } from "../valeurs/chargement.page";
import { ContexteCalculs, type CalculsMetre } from "./calculs";
import { calculsDepuisNoyau } from "./noyauMetre";

let chargement: Promise<CalculsMetre> | undefined;

export function useCalculs(): CalculsMetre {
  chargement ??= chargerNoyauPage().then(calculsDepuisNoyau);
  return useContext(ContexteCalculs) ?? use(chargement);
}
