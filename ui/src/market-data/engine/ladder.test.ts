// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { createLadderKit, type Ladder } from './ladder';
import { createTicks } from './ticks';
import type { PriceLevel } from './types';

const kit = createLadderKit(createTicks());

describe('a ladder across the message boundary', () => {
  const across = (ladder: Ladder, base: Ladder) => kit.fromWire(structuredClone(kit.toWire(ladder, base)), base);
  const held = kit.write(null, [[2, 10], [2.02, 4]], [[1.5, 3]], [[2, 7]], null);

  it('comes back level for level, packed or not, and keeps the chunks the base already holds', () => {
    const moved = kit.write(held, [[2, 12]], undefined, undefined, null);
    // A level with no lay size (as a page's map may give) travels as its objects.
    const partial = kit.fromMap({ '2': { back: 1, traded: 0 } as unknown as PriceLevel, '900': { lay: 1, back: 0, traded: 0 } });
    for (const [ladder, base] of [[held, kit.empty], [moved, held], [partial, kit.empty]] as const) {
      const copy = across(ladder, base);
      expect(copy.chunks).toEqual(ladder.chunks);
      expect([copy.size, copy.stats, copy.extra]).toEqual([ladder.size, ladder.stats, ladder.extra]);
      copy.chunks.forEach((chunk, index) => {
        if (ladder.chunks[index] === base.chunks[index]) expect(chunk).toBe(base.chunks[index]);
      });
    }
    // One level moved: the stats and that level travel, not its chunk.
    expect(kit.toWire(moved, held).packed.length).toBe(held.stats.length + 4);
    expect(kit.toWire(partial, kit.empty).objects?.map(([position]) => position)).toHaveLength(2);
  });
});
