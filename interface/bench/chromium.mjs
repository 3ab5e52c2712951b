// What the Chromium benchmark runners share: the interface built for production with a
// benchmark's page, served on the loopback, and Debian's Chromium to drive it.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { build, preview } from "vite";

const racine = fileURLToPath(new URL("../", import.meta.url));

/** Runs `action(navigateur, adresse)` with the page (a path from the interface's folder) built
 * and served; everything is closed and removed afterwards. */
export async function avecBanc(page, action) {
  const sortie = mkdtempSync(join(tmpdir(), "korvane-banc-"));
  try {
    await build({
      root: racine,
      logLevel: "error",
      build: { outDir: sortie, emptyOutDir: true, rollupOptions: { input: join(racine, page) } },
    });
    const serveur = await preview({
      root: racine,
      logLevel: "error",
      build: { outDir: sortie },
      preview: { host: "127.0.0.1", port: 0 },
    });
    try {
      const navigateur = await chromium.launch({
        executablePath: process.env.KORVANE_CHROMIUM ?? "/usr/bin/chromium",
        args: [
          "--no-sandbox",
          "--disable-gpu",
          "--no-first-run",
          "--disable-background-networking",
        ],
      });
      try {
        return await action(navigateur, `${serveur.resolvedUrls.local[0]}${page}`);
      } finally {
        await navigateur.close();
      }
    } finally {
      await new Promise((fin) => serveur.httpServer.close(fin));
    }
  } finally {
    rmSync(sortie, { recursive: true, force: true });
  }
}
