import { useState } from 'react';
import { useMarketStatic } from '../../market-data';
import { Button, type ButtonTone } from '../../kit';
import { useTranslator } from '../../locales';
import { nextTriggerValue } from './triggerValue';

type TriggerKey = 'stopLoss' | 'tickOffset' | 'fillKill';

interface TriggerControl {
  readonly on?: boolean;
  readonly value?: unknown;
}

const PILLS: readonly { key: TriggerKey; tone: ButtonTone; fallback: number; hasValue: boolean }[] = [
  { key: 'stopLoss', tone: 'warn', fallback: 4, hasValue: true },
  { key: 'tickOffset', tone: 'on', fallback: 6, hasValue: true },
  { key: 'fillKill', tone: 'info', fallback: 0, hasValue: false },
];

/** The current market's stop-loss, tick-offset and fill-or-kill switches, with their tick counts. */
export function SlimTriggersBar() {
  const t = useTranslator();
  const { marketId, marketDefinitions, updateMarketTrigger } = useMarketStatic();
  const [editing, setEditing] = useState<TriggerKey | null>(null);
  const [draft, setDraft] = useState('');
  if (!marketId) return null;
  const controls = marketDefinitions as unknown as Readonly<Record<TriggerKey, TriggerControl | undefined>>;
  return (
    <div data-testid="slim-triggers-bar" className="flex items-center gap-1 text-xs">
      {PILLS.map(({ key, tone, fallback, hasValue }) => {
        const control = controls[key];
        const on = control?.on === true;
        const value = Number(control?.value ?? fallback) || fallback;
        const label = t(`market.settings.${key}`);
        const store = () => {
          updateMarketTrigger(key, { value: nextTriggerValue(draft, value) });
          setEditing(null);
        };
        return (
          <span key={key} className="flex items-center gap-0.5">
            <Button
              size="xs"
              tone={on ? tone : 'default'}
              active={on}
              data-testid={`trigger-pill-${key}`}
              title={`${label}: ${on ? 'ON' : 'OFF'} (click to toggle)`}
              onClick={() => updateMarketTrigger(key, { on: !on })}
            >
              {label}
            </Button>
            {on && hasValue && editing !== key ? (
              <Button
                size="xs"
                tone="ghost"
                data-testid={`trigger-value-${key}`}
                onClick={() => {
                  setDraft(String(value));
                  setEditing(key);
                }}
              >
                {value} ticks
              </Button>
            ) : null}
            {on && hasValue && editing === key ? (
              <input
                data-testid={`trigger-value-input-${key}`}
                className="qx-inp w-12 text-center tabular-nums"
                inputMode="numeric"
                autoFocus
                value={draft}
                onFocus={(event) => event.target.select()}
                onChange={(event) => setDraft(event.target.value)}
                onKeyDown={(event) => {
                  if (event.key === 'Enter') store();
                  if (event.key === 'Escape') setEditing(null);
                }}
                onBlur={() => editing === key && store()}
              />
            ) : null}
          </span>
        );
      })}
    </div>
  );
}
