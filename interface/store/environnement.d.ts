// Build settings read by the interface.
interface ImportMetaEnv {
  /** Address of the company's service used inside the desktop host. */
  readonly VITE_KORVANE_SERVICE?: string;
}
