// What every end-to-end test needs: the real service on a free loopback port serving the built
// interface with a fresh data folder, and Debian's Chromium driven headless.
import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium, type Browser } from "playwright-core";
import { afterAll, beforeAll } from "vitest";

const racineProjet = fileURLToPath(new URL("../../", import.meta.url));

export const dossierCaptures = join(racineProjet, "build", "captures");

export interface ServiceLance {
  adresse: string;
  arreter(): Promise<void>;
}

function portLibre(): Promise<number> {
  return new Promise((resoudre, rejeter) => {
    const serveur = createServer();
    serveur.once("error", rejeter);
    serveur.listen(0, "127.0.0.1", () => {
      const adresse = serveur.address();
      const port = typeof adresse === "object" && adresse ? adresse.port : 0;
      serveur.close(() => {
        resoudre(port);
      });
    });
  });
}

async function attendreSante(adresse: string, processus: ChildProcess): Promise<void> {
  for (let essai = 0; essai < 100; essai += 1) {
    if (processus.exitCode !== null) {
      throw new Error(`korvane-service s'est arrêté (code ${processus.exitCode})`);
    }
    try {
      const reponse = await fetch(`${adresse}/api/sante`);
      if (reponse.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((resoudre) => setTimeout(resoudre, 100));
  }
  throw new Error("korvane-service ne répond pas");
}

export async function lancerService(): Promise<ServiceLance> {
  const executable =
    process.env.KORVANE_SERVICE ?? join(racineProjet, "build/native/service/korvane-service");
  const donnees = mkdtempSync(join(tmpdir(), "korvane-e2e-"));
  const port = await portLibre();
  const processus = spawn(
    executable,
    [
      "--listen",
      `127.0.0.1:${port}`,
      "--data",
      donnees,
      "--interface",
      process.env.KORVANE_INTERFACE ?? join(racineProjet, "interface/dist"),
      // every test signs in from the one loopback address
      "--tentatives-client",
      "100000",
    ],
    { stdio: ["ignore", "ignore", "inherit"] },
  );
  const adresse = `http://127.0.0.1:${port}`;
  await attendreSante(adresse, processus);
  return {
    adresse,
    arreter: async () => {
      const fin = new Promise((resoudre) => processus.once("exit", resoudre));
      processus.kill("SIGTERM");
      await fin;
      rmSync(donnees, { recursive: true, force: true });
    },
  };
}

export function lancerNavigateur(): Promise<Browser> {
  return chromium.launch({
    executablePath: process.env.KORVANE_CHROMIUM ?? "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}

export interface EnvironnementE2e {
  service: ServiceLance;
  navigateur: Browser;
}

/** Registers the hooks that start a service and Chromium for the calling test file. */
export function environnementE2e(): EnvironnementE2e {
  const environnement = {} as EnvironnementE2e;
  beforeAll(async () => {
    environnement.service = await lancerService();
    environnement.navigateur = await lancerNavigateur();
  });
  afterAll(async () => {
    await environnement.navigateur.close();
    await environnement.service.arreter();
  });
  return environnement;
}
