import { defineConfig } from "vitest/config";

// End-to-end tests: the real service and the built interface in Debian's Chromium.
export default defineConfig({
  test: {
    include: ["e2e/**/*.test.ts"],
    environment: "node",
    testTimeout: 60_000,
    hookTimeout: 60_000,
    fileParallelism: false,
    // figures arrive from the page's background thread: on a loaded machine that takes seconds
    expect: { poll: { timeout: 15_000 } },
  },
});
