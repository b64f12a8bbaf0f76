import type { MouseEvent } from 'react';
import { useTranslator } from '../locales';
import type { LineStep } from './lineSteps';

interface LineStepperProps {
  readonly next: LineStep | null;
  readonly prev: LineStep | null;
  readonly onStep: (step: LineStep) => void;
}

const stopPress = (event: MouseEvent) => event.stopPropagation();

/** Up to the next line, down to the one before; nothing for a market without lines. */
export function LineStepper({ next, prev, onStep }: LineStepperProps) {
  const t = useTranslator();
  if (!next && !prev) return null;
  const kind = (next ?? prev)!.kind === 'handicap' ? t('market.lineStepHandicap') : t('market.lineStepTotals');
  const arrow = (step: LineStep | null, direction: 'up' | 'down') => {
    const testId = `line-step-${direction}`;
    if (!step) return <span data-testid={`${testId}-placeholder`} className="block h-3 w-4" />;
    const title = `${kind} ${step.label}`;
    return (
      <button
        type="button"
        data-testid={testId}
        title={title}
        aria-label={title}
        className="block h-3 w-4 text-[9px] leading-3 opacity-80 hover:opacity-100"
        onMouseDown={stopPress}
        onClick={(event) => {
          event.stopPropagation();
          onStep(step);
        }}
      >
        {direction === 'up' ? '▲' : '▼'}
      </button>
    );
  };
  return (
    <div
      data-testid="line-stepper"
      className="flex flex-col"
      draggable={false}
      onDragStart={(event) => {
        event.preventDefault();
        event.stopPropagation();
      }}
    >
      {arrow(next, 'up')}
      {arrow(prev, 'down')}
    </div>
  );
}
