// The settlement confetti: a fixed function of the piece index, so the same count always looks alike.

export const CONFETTI_COLOURS = ['#FFB80C', '#22c55e', '#38bdf8', '#f472b6', '#ffffff', '#a78bfa', '#f97316'] as const;
export const CONFETTI_EASING = 'cubic-bezier(0.22, 0.61, 0.36, 1)';

const fraction = (value: number) => value - Math.floor(value);

/** A number in [0, 1): the fractional part taken downwards, so negative sines stay in range. */
export const pseudoRandom = (i: number, salt: number) => fraction(Math.sin((i + 1) * 12.9898 + salt * 78.233) * 43758.5453);

export interface ConfettiPiece {
  readonly side: 'left' | 'right';
  readonly index: number;
  readonly waypoint: { readonly x: number; readonly y: number };
  readonly end: { readonly x: number; readonly y: number };
  readonly rotateMid: number;
  readonly rotateEnd: number;
  readonly width: number;
  readonly height: number;
  readonly round: boolean;
  readonly colour: string;
  readonly bottomPercent: number;
  readonly durationS: number;
  readonly delayS: number;
}

export function confettiPiece(side: 'left' | 'right', i: number): ConfettiPiece {
  const left = side === 'left';
  const a = pseudoRandom(i, left ? 1 : 2);
  const b = pseudoRandom(i, left ? 3 : 4);
  const c = pseudoRandom(i, left ? 5 : 6);
  const d = left ? 1 : -1;
  const width = 6 + Math.round(b * 6);
  return {
    side,
    index: i,
    waypoint: { x: d * (40 + a * 220), y: -(90 + b * 220) },
    end: { x: d * (80 + a * 360), y: 160 + c * 220 },
    rotateMid: Math.round(a * 360),
    rotateEnd: Math.round(540 + b * 540),
    width,
    height: Math.round(width * 0.6),
    round: c > 0.5,
    colour: CONFETTI_COLOURS[((Math.floor(a * 7) % 7) + 7) % 7]!,
    bottomPercent: 20 + b * 35,
    durationS: 2.4 + a * 1.6,
    delayS: c * 0.5,
  };
}

export function confettiPieces(pieceCount: number): ConfettiPiece[] {
  const pieces: ConfettiPiece[] = [];
  for (const side of ['left', 'right'] as const) for (let i = 0; i < pieceCount; i += 1) pieces.push(confettiPiece(side, i));
  return pieces;
}
