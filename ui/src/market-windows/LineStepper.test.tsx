import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../app/testing';
import { LineStepper } from './LineStepper';
import type { LineStep } from './lineSteps';

afterEach(cleanup);

const step = (label: string, kind: LineStep['kind'] = 'totals'): LineStep => ({ market: { marketId: label }, line: Number(label), kind, label });

describe('line stepper', () => {
  it('shows nothing without steps', async () => {
    expect((await render(<LineStepper next={null} prev={null} onStep={() => undefined} />)).innerHTML).toBe('');
  });

  it('names each arrow by kind and line, keeps a missing one as a slot, and steps on a click only', async () => {
    const onStep = vi.fn();
    const heardPress = vi.fn();
    const next = step('+2.5', 'handicap');
    const root = await render(
      <div onMouseDown={heardPress}>
        <LineStepper next={next} prev={null} onStep={onStep} />
      </div>,
    );
    const up = root.querySelector<HTMLButtonElement>('[data-testid="line-step-up"]')!;
    expect([up.title, up.getAttribute('aria-label')]).toEqual(['Handicap +2.5', 'Handicap +2.5']);
    expect(root.querySelector('[data-testid="line-step-down-placeholder"]')).not.toBeNull();
    expect(root.querySelector('[data-testid="line-stepper"]')?.getAttribute('draggable')).toBe('false');
    act(() => {
      up.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
      up.click();
    });
    expect(heardPress).not.toHaveBeenCalled();
    expect(onStep).toHaveBeenCalledWith(next);
  });

  it('labels over/under arrows as such', async () => {
    const root = await render(<LineStepper next={null} prev={step('1.5')} onStep={() => undefined} />);
    expect(root.querySelector<HTMLButtonElement>('[data-testid="line-step-down"]')?.title).toBe('Over/Under 1.5');
  });
});
