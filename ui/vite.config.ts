import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';
import { dynamicEntryStyles } from './build/dynamicEntryStyles';
import { outputGuard } from './build/outputGuard';

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));
const OWN_SOURCE = here('src/');
const isOwnScript = (id: string) => id.startsWith(OWN_SOURCE) && /\.tsx?$/.test(id);
// A module's style sheet imports are kept only when the module itself is: one that imports a
// sheet counts as having effects, even a folder index whose exports all resolve elsewhere.
const importsStyle = (id: string) => /^import '[^']+\.css';$/m.test(readFileSync(id, 'utf8'));

export default defineConfig({
  root: here('.'),
  base: '/',
  esbuild: { jsx: 'automatic' },
  // Set by the CMake test build; the hooks it guards are dropped from production bundles.
  define: { __KELVARIN_TEST_BUILD__: JSON.stringify(process.env.KELVARIN_TEST_BUILD === '1') },
  plugins: [outputGuard(), dynamicEntryStyles()],
  // Workers are served from the same fixed table as every other asset.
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
    // The polyfill is an inline module script, which the content security policy refuses. No
    // script is preloaded: the web view keeps no memory cache, so a preloaded chunk was fetched
    // again when imported, and from the app scheme a chunk's imports come in well under a
    // millisecond anyway. Style sheets of lazy chunks still come with them.
    modulePreload: { polyfill: false, resolveDependencies: () => [] },
    rollupOptions: {
      // Our own modules only define things when imported (style sheets aside), so one that
      // nothing uses stays out of the chunk that imports its folder's index.
      treeshake: { moduleSideEffects: (id) => !isOwnScript(id) || importsStyle(id) },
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
