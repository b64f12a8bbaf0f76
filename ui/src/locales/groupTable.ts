import type { Resources } from './types';

export interface GroupModule {
  readonly default: Resources;
}

const groupName = (path: string) => path.slice(path.lastIndexOf('/') + 1).replace(/\.ts$/, '');

/** A language's table from its group files: each file's default export under the file's name. */
export function groupTable(modules: Readonly<Record<string, GroupModule>>): Resources {
  return Object.fromEntries(Object.entries(modules).map(([path, module]) => [groupName(path), module.default]));
}
