import { defineConfig } from "vitest/config";

// The core's WebAssembly build under Node, against the same tables of cases as the native build.
export default defineConfig({
  test: { include: ["valeurs/**/*.noyau.test.ts"], environment: "node" },
});
