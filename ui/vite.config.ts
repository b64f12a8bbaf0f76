import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';
import { outputGuard } from './build/outputGuard';

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

export default defineConfig({
  root: here('.'),
  base: '/',
  esbuild: { jsx: 'automatic' },
  // Set by the CMake test build; the hooks it guards are dropped from production bundles.
  define: { __KELVARIN_TEST_BUILD__: JSON.stringify(process.env.KELVARIN_TEST_BUILD === '1') },
  plugins: [outputGuard()],
  // Workers are named like every other asset, so the native asset table serves them.
  worker: {
    format: 'es',
    rollupOptions: {
      output: { entryFileNames: 'assets/[hash:8].js', chunkFileNames: 'assets/[hash:8].js', hashCharacters: 'hex' },
    },
  },
  build: {
    target: 'es2022',
    sourcemap: false,
    // Every file is served from the app scheme; data: URLs would need a looser policy.
    assetsInlineLimit: 0,
    // The polyfill is an inline module script, which the content security policy refuses.
    modulePreload: { polyfill: false },
    rollupOptions: {
      input: {
        index: here('index.html'),
        radar: here('radar.html'),
      },
      output: {
        entryFileNames: 'assets/[hash:8].js',
        chunkFileNames: 'assets/[hash:8].js',
        assetFileNames: 'assets/[hash:8][extname]',
        hashCharacters: 'hex',
      },
    },
  },
});
