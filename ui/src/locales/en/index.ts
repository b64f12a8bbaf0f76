import type { Resources } from '../types';

/** Every other file in this folder is one group of the English table, named by its file. */
const groupFiles = import.meta.glob<Resources>(['./*.ts', '!./index.ts'], { eager: true, import: 'default' });

function groupName(path: string): string {
  return path.replace(/^\.\//, '').replace(/\.ts$/, '');
}

export const englishResources: Resources = Object.fromEntries(
  Object.entries(groupFiles).map(([path, group]) => [groupName(path), group]),
);
