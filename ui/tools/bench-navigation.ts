// On-demand timing of the navigation worker's work over a 50,000-node menu: the in-play pass
// and a search, each against its 20 ms ceiling.
import { markInPlayEvents } from '../src/browser/navigation/markInPlay';
import type { NavigationNode } from '../src/browser/navigation/navigationNode';
import { searchEvents } from '../src/browser/navigation/searchEvents';

const CEILING_MS = 20;

// 10 sports x 50 groups x 20 events x 4 markets, plus the inner nodes: 50,510 nodes.
function menu(): NavigationNode[] {
  const sports: NavigationNode[] = [];
  for (let s = 0; s < 10; s += 1) {
    const groups: NavigationNode[] = [];
    for (let g = 0; g < 50; g += 1) {
      const events: NavigationNode[] = [];
      for (let e = 0; e < 20; e += 1) {
        const id = `${s}${g.toString().padStart(2, '0')}${e.toString().padStart(2, '0')}`;
        const markets = [0, 1, 2, 3].map((m) => ({ type: 'MARKET', id: `1.${id}${m}`, name: `Market ${m}` }));
        events.push({ type: 'EVENT', id, name: `Home ${id} v Away ${id}`, children: markets });
      }
      groups.push({ type: 'GROUP', id: `g${s}-${g}`, name: `Group ${g}`, children: events });
    }
    sports.push({ type: 'EVENT_TYPE', id: s + 1, name: `Sport ${s}`, children: groups });
  }
  return sports;
}

const countNodes = (nodes: readonly NavigationNode[]): number =>
  nodes.reduce((sum, node) => sum + 1 + countNodes(node.children ?? []), 0);

function median(label: string, rounds: number, run: () => void) {
  const times: number[] = [];
  for (let i = 0; i < rounds; i += 1) {
    const start = performance.now();
    run();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const ms = times[Math.floor(rounds / 2)] ?? 0;
  console.log(`${label}: ${ms.toFixed(2)} ms median of ${rounds} (ceiling ${CEILING_MS} ms, ${(ms / CEILING_MS).toFixed(2)} of it)`);
}

const tree = menu();
console.log(`nodes: ${countNodes(tree)}`);
const live = Array.from({ length: 2000 }, (_, i) => ({ id: `${i % 10}${String(i % 50).padStart(2, '0')}05`, inPlay: true }));
const enabled = Array.from({ length: 2000 }, (_, i) => ({ id: `${i % 10}${String(i % 50).padStart(2, '0')}07`, inPlayEnabled: true }));
median('mark in-play (2,000 + 2,000 events)', 30, () =>
  markInPlayEvents({ fetchedGlobalHomeNavigation: tree, currentInLiveEvents: live, currentInPlayEnabledEvents: enabled }),
);
median('search by team name', 30, () => searchEvents(tree, 'away 94919'));
