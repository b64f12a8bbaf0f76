// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { createLadderKit, STRIDE, SUM, type Ladder } from './ladder';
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

describe('a ladder’s column figures kept as it is written', () => {
  it('equal those of the same levels written from empty, through drafts of several writes near the best prices', () => {
    let seed = 11;
    const random = () => (seed = (seed * 16807) % 2147483647) / 2147483647;
    const ticks = createTicks().default;
    // A band of a dozen ticks, where every write reaches an end's three levels, and now and then one far off.
    const pick = () => ticks[random() < 0.9 ? 140 + Math.floor(random() * 12) : Math.floor(random() * ticks.length)] as number;
    const size = () => (random() < 0.3 ? 0 : Math.round(1 + random() * 500) / 100);
    const pairs = () => (random() < 0.4 ? undefined : Array.from({ length: 1 + Math.floor(random() * 3) }, () => [pick(), size()] as const));
    const sums = [0, 1, 2].map((column) => column * STRIDE + SUM);
    let ladder = kit.empty;
    for (let step = 0; step < 600; step++) {
      const draft = kit.draft(ladder);
      for (let writes = 1 + Math.floor(random() * 4); writes > 0; writes--) kit.writeDraft(draft, pairs(), pairs(), pairs(), null);
      ladder = kit.seal(draft);
      const whole = kit.fromMap({ ...kit.toMap(ladder) }).stats;
      // Sums are kept by difference, so they may differ in the last bits from sums made afresh.
      ladder.stats.forEach((figure, at) => (sums.includes(at) ? expect(figure).toBeCloseTo(whole[at] as number, 9) : expect(figure).toBe(whole[at])));
    }
  });
});
