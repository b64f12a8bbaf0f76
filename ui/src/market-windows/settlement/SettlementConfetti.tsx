import type { CSSProperties } from 'react';
import { CONFETTI_EASING, confettiPieces } from './confettiPieces';
import './settlementConfetti.css';

/** A short burst from both sides of the card; hidden for users who prefer reduced motion. */
export function SettlementConfetti({ pieceCount = 22 }: { pieceCount?: number }) {
  return (
    <div data-testid="settlement-confetti" className="settlement-confetti pointer-events-none absolute inset-0 z-40 overflow-hidden">
      {confettiPieces(pieceCount).map((piece) => (
        <span
          key={`${piece.side}-${piece.index}`}
          className="settlement-confetti-piece absolute"
          style={
            {
              [piece.side]: 0,
              bottom: `${piece.bottomPercent}%`,
              width: piece.width,
              height: piece.height,
              borderRadius: piece.round ? '9999px' : 1,
              backgroundColor: piece.colour,
              animation: `settlement-confetti-arc ${piece.durationS}s ${CONFETTI_EASING} ${piece.delayS}s 2 both`,
              '--px': `${piece.waypoint.x}px`,
              '--py': `${piece.waypoint.y}px`,
              '--ex': `${piece.end.x}px`,
              '--ey': `${piece.end.y}px`,
              '--r1': `${piece.rotateMid}deg`,
              '--r2': `${piece.rotateEnd}deg`,
            } as CSSProperties
          }
        />
      ))}
    </div>
  );
}
