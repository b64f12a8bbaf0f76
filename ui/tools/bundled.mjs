// Runs one of this folder's tools as the page runs the code it times: bundled with the web UI's
// own build settings (its defines and tree shaking) for plain Node, not through the module
// runner, which reads every imported name through a getter at each use where the page's bundle
// binds it directly. Every tool is bundled, so a tool may start another beside it (`NAME.mjs`).
// Usage: node tools/bundled.mjs NAME [ARGS...]   (NAME: a tools/NAME.ts)
import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build, loadConfigFromFile } from 'vite';

const ui = fileURLToPath(new URL('..', import.meta.url));
const tools = join(ui, 'tools');
const outDir = join(ui, 'node_modules', '.cache', 'kelvarin-tools');
const [name, ...args] = process.argv.slice(2);
const entries = Object.fromEntries(
  readdirSync(tools)
    .filter((file) => file.endsWith('.ts'))
    .map((file) => [file.slice(0, -3), join(tools, file)]),
);
if (!name || !entries[name]) {
  console.error(`usage: node tools/bundled.mjs NAME [ARGS...], NAME one of ${Object.keys(entries).join(', ')}`);
  process.exit(2);
}

const { config } = await loadConfigFromFile({ command: 'build', mode: 'production' }, join(ui, 'vite.config.ts'));
await build({
  root: ui,
  configFile: false,
  logLevel: 'warn',
  define: config.define,
  esbuild: config.esbuild,
  build: {
    ssr: true,
    outDir,
    emptyOutDir: true,
    minify: false,
    target: 'node20',
    rollupOptions: {
      input: entries,
      treeshake: config.build?.rollupOptions?.treeshake,
      output: { format: 'es', entryFileNames: '[name].mjs', chunkFileNames: 'chunks/[name]-[hash].mjs' },
    },
  },
});
const run = spawnSync(process.execPath, [join(outDir, `${name}.mjs`), ...args], { stdio: 'inherit' });
process.exit(run.status ?? 1);
