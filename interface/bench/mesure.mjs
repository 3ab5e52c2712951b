// What the benchmark runners share: medians, processor-time measures, and the interface's
// TypeScript sources loaded under Node.
import { fileURLToPath } from "node:url";
import { createServer } from "vite";

export function mediane(valeurs) {
  const triees = [...valeurs].sort((a, b) => a - b);
  return triees[Math.floor(triees.length / 2)];
}

/** Processor time of the action in seconds, and its result: on a shared machine the wall-clock
 * time also counts the other processes (the native figures are processor times too). */
export function chronometrer(action) {
  const debut = process.cpuUsage();
  const resultat = action();
  const duree = process.cpuUsage(debut);
  return { secondes: (duree.user + duree.system) / 1e6, resultat };
}

/** A loader of the interface's modules by their path from the interface's folder; close it
 * when done. */
export function chargeurSources() {
  return createServer({
    root: fileURLToPath(new URL("../", import.meta.url)),
    logLevel: "error",
    appType: "custom",
    server: { middlewareMode: true, hmr: false, ws: false },
  });
}
