import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import type { Plugin } from 'vite';

// The native side serves the output from a fixed table: the two pages and the icon at the
// top, everything else as assets/<8 hex digits>.<ext>. Rollup renames a clashing file by
// appending a digit, so a collision shows up here as a name that breaks the pattern.
const TOP_LEVEL = new Set(['index.html', 'radar.html', 'icon.svg']);
const HASHED = /^assets\/[0-9a-f]{8}\.[a-z0-9]+$/;
const PUBLIC_FILES = new Set(['icon.svg']);

export function unexpectedOutputFiles(paths: readonly string[]): string[] {
  return paths.filter((path) => !TOP_LEVEL.has(path) && !HASHED.test(path));
}

export function unexpectedPublicFiles(paths: readonly string[]): string[] {
  return paths.filter((path) => !PUBLIC_FILES.has(path));
}

function listFiles(dir: string): string[] {
  return readdirSync(dir, { recursive: true, encoding: 'utf8' })
    .filter((path) => statSync(join(dir, path)).isFile())
    .sort();
}

export function outputGuard(): Plugin {
  let publicDir = '';
  return {
    name: 'kelvarin:output-guard',
    apply: 'build',
    configResolved(config) {
      publicDir = config.publicDir;
    },
    buildStart() {
      const extra = publicDir ? unexpectedPublicFiles(listFiles(publicDir)) : [];
      if (extra.length > 0) this.error(`public/ may hold only icon.svg, found: ${extra.join(', ')}`);
    },
    writeBundle(options) {
      if (!options.dir) this.error('the build has no output directory');
      const bad = unexpectedOutputFiles(listFiles(options.dir));
      if (bad.length > 0) this.error(`unexpected files in the output: ${bad.join(', ')}`);
    },
  };
}
