interface BetMarkerProps {
  readonly x: number;
  readonly y: number;
  readonly above: boolean;
  readonly colour: string;
  readonly label: string;
}

const scaled = (px: number) => `calc(${px}px * var(--bet-scale, 1))`;

/** A bet's label box on a chart, pointing at its price from above or below. */
export function BetMarker({ x, y, above, colour, label }: BetMarkerProps) {
  const triangle = (down: boolean) => ({
    width: 0, height: 0, borderLeft: `${scaled(6)} solid transparent`, borderRight: `${scaled(6)} solid transparent`,
    ...(down ? { borderTop: `${scaled(6)} solid ${colour}` } : { borderBottom: `${scaled(6)} solid ${colour}` }),
  });
  return (
    <div
      className="pointer-events-none absolute flex flex-col items-center"
      style={{ left: x, top: y, transform: `translate(-50%, ${above ? '-100%' : '0'})` }}
    >
      {above ? null : <span style={triangle(false)} />}
      <span
        className="whitespace-nowrap text-white"
        style={{ background: colour, fontWeight: 800, fontSize: scaled(13), padding: `${scaled(4)} ${scaled(10)}`, borderRadius: scaled(6) }}
      >
        {label}
      </span>
      {above ? <span style={triangle(true)} /> : null}
    </div>
  );
}
