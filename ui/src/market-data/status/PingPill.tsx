import type { CSSProperties } from 'react';
import { Chip } from '../../kit';
import { useTranslator } from '../../locales';
import { latencyText, type StreamLevel, type StreamStatus } from './streamStatus';
import { useStreamStatus } from './useStreamStatus';

const STYLES: Record<StreamLevel, { pill: CSSProperties; dot: string }> = {
  pending: { pill: { color: 'var(--qx-t3)' }, dot: 'var(--qx-pip-off)' },
  ok: { pill: { color: 'var(--qx-t2)' }, dot: 'var(--qx-acc)' },
  slow: { pill: { background: 'var(--qx-warn-wash)', color: 'var(--qx-warn-text)' }, dot: 'var(--qx-warn)' },
  bad: { pill: { background: 'rgba(196,43,28,0.16)', color: 'var(--qx-neg)' }, dot: 'var(--qx-danger)' },
  down: { pill: { background: 'rgba(196,43,28,0.16)', color: 'var(--qx-neg)' }, dot: 'var(--qx-danger)' },
};

/** The pill for a given status; a level it does not know is drawn as down. */
export function PingPillView({ status, tooltip }: { status: StreamStatus; tooltip: string }) {
  const style = STYLES[status.level] ?? STYLES.down;
  const shown = latencyText(status);
  return (
    <Chip
      size="sm"
      data-testid="ping-pill"
      title={tooltip}
      className="select-none justify-center gap-1.5 tabular-nums"
      style={{ minWidth: 54, ...style.pill }}
    >
      <span data-testid="ping-pill-dot" data-level={status.level} className="inline-block h-1.5 w-1.5 rounded-full" style={{ background: style.dot }} />
      {shown ? (
        <span className="text-center">
          {shown.value}
          <span className="ml-0.5 text-[10px] opacity-70">{shown.unit}</span>
        </span>
      ) : (
        <span className="text-center">—</span>
      )}
    </Chip>
  );
}

/** How live the price stream is: a coloured dot and the latency. */
export function PingPill() {
  const t = useTranslator();
  return <PingPillView status={useStreamStatus()} tooltip={t('network.pingTooltip')} />;
}
