import { describe, expect, it } from 'vitest';
import { CONFETTI_COLOURS, confettiPiece, confettiPieces, pseudoRandom } from './confettiPieces';

describe('settlement confetti', () => {
  it('is the same for the same count', () => expect(confettiPieces(22)).toEqual(confettiPieces(22)));

  it('gives pieceCount pieces from each side', () => {
    const pieces = confettiPieces(5);
    expect(pieces.filter((p) => p.side === 'left')).toHaveLength(5);
    expect(pieces.filter((p) => p.side === 'right')).toHaveLength(5);
  });

  it('keeps every number in [0, 1) even where the sine is negative', () => {
    for (let i = 0; i < 200; i += 1) {
      for (const salt of [1, 2, 3, 4, 5, 6]) {
        const r = pseudoRandom(i, salt);
        expect(r).toBeGreaterThanOrEqual(0);
        expect(r).toBeLessThan(1);
      }
    }
  });

  it('flies outwards from each side and takes its colour from the palette', () => {
    for (let i = 0; i < 50; i += 1) {
      const left = confettiPiece('left', i);
      const right = confettiPiece('right', i);
      expect(left.waypoint.x).toBeGreaterThan(0);
      expect(right.waypoint.x).toBeLessThan(0);
      expect(left.waypoint.y).toBeLessThan(0);
      expect(CONFETTI_COLOURS).toContain(left.colour);
      expect(left.height).toBe(Math.round(left.width * 0.6));
      expect(left.durationS).toBeGreaterThanOrEqual(2.4);
      expect(left.delayS).toBeLessThan(0.5);
    }
  });

  it('follows the formulas for one piece', () => {
    const a = pseudoRandom(0, 1);
    const b = pseudoRandom(0, 3);
    const piece = confettiPiece('left', 0);
    expect(piece.waypoint.x).toBeCloseTo(40 + a * 220, 9);
    expect(piece.rotateEnd).toBe(Math.round(540 + b * 540));
    expect(piece.width).toBe(6 + Math.round(b * 6));
  });
});
