// The core's WebAssembly module is part of start-up: the page draws nothing until it has been
// fetched and instantiated, on any route.
import type { Browser } from "playwright-core";
import { afterAll, beforeAll, expect, it } from "vitest";
import { lancerNavigateur, lancerService, type ServiceLance } from "./environnement";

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

it("loads the core's WebAssembly module before drawing, on any route", async () => {
  const page = await navigateur.newPage();
  const erreurs: string[] = [];
  page.on("pageerror", (erreur) => erreurs.push(erreur.message));
  for (const route of ["/", "/affaires/profonde/metre"]) {
    const module = page.waitForResponse((reponse) => reponse.url().endsWith(".wasm"));
    await page.goto(service.adresse + route);
    expect((await module).status()).toBe(200);
    await expect
      .poll(() => page.getByRole("heading", { level: 1 }).textContent())
      .toBe("Connexion");
  }
  expect(erreurs).toEqual([]);
});
