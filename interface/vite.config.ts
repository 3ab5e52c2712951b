import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";

export default defineConfig({
  plugins: [react()],
  build: { target: "es2022", outDir: "dist", assetsInlineLimit: 0 },
  // the background thread loads the core's ES module, as the page does
  worker: { format: "es" },
  server: { proxy: { "/api": "http://127.0.0.1:8080" } },
  test: {
    include: ["**/*.test.{ts,tsx}"],
    exclude: [
      "node_modules/**",
      "dist/**",
      "e2e/**",
      "**/*.noyau.test.ts",
      "**/*.campagne.test.ts",
    ],
    environment: "node",
    // randomised tests over large trees run long on a loaded machine; a limit is no measure
    testTimeout: 60_000,
  },
});
