// Types of the ES module emitted by the core's WebAssembly build.
export interface ModuleNoyau {
  _korvane_appeler(fonction: number, entree: number): number;
  _korvane_liberer(texte: number): void;
  _malloc(taille: number): number;
  _free(adresse: number): void;
  UTF8ToString(adresse: number): string;
  /** The module's memory; replaced when it grows, so read it after each allocation. */
  readonly HEAPU8: Uint8Array;
}

export interface OptionsChargement {
  locateFile?: (chemin: string) => string;
  wasmBinary?: ArrayBuffer | Uint8Array;
}

export default function chargerNoyau(options?: OptionsChargement): Promise<ModuleNoyau>;
