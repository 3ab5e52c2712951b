import { defineConfig } from "vitest/config";

// The synchronisation's fault campaign: the application's engine against the real service.
export default defineConfig({
  test: {
    include: ["**/*.campagne.test.ts"],
    exclude: ["node_modules/**", "dist/**"],
    environment: "node",
    testTimeout: 3_600_000,
    hookTimeout: 60_000,
  },
});
