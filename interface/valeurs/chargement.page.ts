// Loads the core in a page or a worker, once.
import chargerNoyau from "./noyau/korvane-noyau.mjs";
import urlWasm from "./noyau/korvane-noyau.wasm?url";
import { fonctionsNoyau, type FonctionsNoyau } from "./fonctions";
import { Noyau } from "./liaison";

let chargement: Promise<FonctionsNoyau> | undefined;

export function chargerNoyauPage(): Promise<FonctionsNoyau> {
  chargement ??= chargerNoyau({ locateFile: () => urlWasm }).then((module) =>
    fonctionsNoyau(new Noyau(module)),
  );
  return chargement;
}
