// Loads the core in a page or a worker, once.
import chargerNoyau from "./noyau/korvane-noyau.mjs";
import urlWasm from "./noyau/korvane-noyau.wasm?url";
import { fonctionsNoyau, type FonctionsNoyau } from "./fonctions";
import { Noyau } from "./liaison";

let chargement: Promise<Noyau> | undefined;
let fonctions: Promise<FonctionsNoyau> | undefined;

/** The module behind its calling convention, for callers that pass texts. */
export function chargerLiaisonPage(): Promise<Noyau> {
  chargement ??= chargerNoyau({ locateFile: () => urlWasm }).then((module) => new Noyau(module));
  return chargement;
}

export function chargerNoyauPage(): Promise<FonctionsNoyau> {
  fonctions ??= chargerLiaisonPage().then(fonctionsNoyau);
  return fonctions;
}
