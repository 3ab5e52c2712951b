// The take-off's calculations over the core's WebAssembly build under Node, for tests and
// benchmarks.
import { chargerNoyauNode } from "../valeurs/chargement.node";
import type { CalculsMetre } from "./calculs";
import { calculsDepuisNoyau } from "./noyauMetre";

let chargement: Promise<CalculsMetre> | undefined;

export function calculsNode(): Promise<CalculsMetre> {
  chargement ??= chargerNoyauNode().then(({ fonctions }) => calculsDepuisNoyau(fonctions));
  return chargement;
}
