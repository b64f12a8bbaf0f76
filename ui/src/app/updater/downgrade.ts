import type { UpdateManifestJson } from '../../shell';

export type VersionTriple = readonly [number, number, number];

const TRIPLE = /(\d+)\.(\d+)\.(\d+)/;
const RELEASE_PATH = /\/releases\/download\/v?(\d+\.\d+\.\d+)/;

/** The first run of three dot-separated digit groups anywhere in the text. */
export function parseVersionTriple(text: string | null | undefined): VersionTriple | null {
  const match = TRIPLE.exec(String(text ?? ''));
  return match ? [Number(match[1]), Number(match[2]), Number(match[3])] : null;
}

function compareTriples(a: VersionTriple, b: VersionTriple): number {
  for (let i = 0; i < 3; i += 1) {
    if (a[i] !== b[i]) return (a[i] as number) < (b[i] as number) ? -1 : 1;
  }
  return 0;
}

/** Whether `a` is older than `b`; false when either has no version triple. */
export function isVersionOlder(a: string | null | undefined, b: string | null | undefined): boolean {
  const left = parseVersionTriple(a);
  const right = parseVersionTriple(b);
  return left !== null && right !== null && compareTriples(left, right) < 0;
}

export interface OfferedUpdate {
  readonly version: string;
  readonly rawJson?: UpdateManifestJson;
}

/** A manifest that would not move the installation forward, or points its packages elsewhere. */
export function isSuspectedDowngrade(update: OfferedUpdate, current: string | undefined, floor: string | null): boolean {
  try {
    const offered = parseVersionTriple(update.version);
    const running = parseVersionTriple(current);
    if (offered && running && compareTriples(offered, running) <= 0) return true;
    if (parseVersionTriple(floor) && isVersionOlder(update.version, floor)) return true;
    for (const entry of Object.values(update.rawJson?.platforms ?? {})) {
      const match = RELEASE_PATH.exec(String(entry?.url ?? ''));
      if (!match) continue;
      const named = parseVersionTriple(match[1]);
      if (!named) continue;
      if (isVersionOlder(match[1], current)) return true;
      if (!offered || compareTriples(named, offered) !== 0) return true;
    }
    return false;
  } catch {
    return false;
  }
}
