import { groupTable, type GroupModule } from '../groupTable';
import type { Resources } from '../types';

const resources: Resources = groupTable(
  import.meta.glob<GroupModule>(['./*.ts', '!./index.ts', '!./*.test.ts'], { eager: true }),
);

export default resources;
