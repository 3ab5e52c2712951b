// Types of the ES module emitted by the core's WebAssembly build.
export interface ModuleNoyau {
  _korvane_appeler(fonction: number, entree: number): number;
  /** A reader of file bytes: name, bytes and their length; answers as the door's. */
  _korvane_appeler_octets(fonction: number, octets: number, taille: number): number;
  /** Project sessions: calculProjet's input, then JSON merge patches; answers as the door's. */
  _korvane_session_ouvrir(entree: number): number;
  _korvane_session_figures(session: number): number;
  _korvane_session_appliquer(session: number, patch: number): number;
  /** The price increase simulation over open sessions: {sessions, regles}. */
  _korvane_session_simuler(entree: number): number;
  _korvane_session_fermer(session: number): void;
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
