import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";

// The web UI lives in ui/ and builds into dist/, which the native build embeds.
export default defineConfig({
  root: "ui",
  base: "/",
  plugins: [react()],
  build: {
    outDir: "../dist",
    emptyOutDir: true,
    // Every asset is a file of its own so the embedded table can serve it by path.
    assetsInlineLimit: 0,
    cssCodeSplit: false,
  },
  server: { port: 1420, strictPort: true },
  test: {
    root: ".",
    include: ["ui/**/*.test.ts", "ui/**/*.test.tsx", "tests/**/*.test.ts"],
    exclude: ["tests/browser/**", "node_modules/**"],
    environment: "node",
  },
});
