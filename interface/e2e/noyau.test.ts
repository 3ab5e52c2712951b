import { join } from "node:path";
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, expect, it } from "vitest";
import {
  dossierCaptures,
  lancerNavigateur,
  lancerService,
  type ServiceLance,
} from "./environnement";

let service: ServiceLance;
let navigateur: Browser;

beforeAll(async () => {
  service = await lancerService();
  navigateur = await lancerNavigateur();
});

afterAll(async () => {
  await navigateur.close();
  await service.arreter();
});

it("shows a value computed by the core's WebAssembly module, on any route", async () => {
  const page = await navigateur.newPage();
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  for (const route of ["/", "/affaires/profonde"]) {
    await page.goto(service.adresse + route);
    await expect.poll(() => page.getByTestId("valeur-noyau").textContent()).toBe("AAA");
  }
  await page.screenshot({ path: join(dossierCaptures, "noyau.png") });
  expect(erreurs).toEqual([]);
});
