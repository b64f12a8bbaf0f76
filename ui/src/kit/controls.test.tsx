import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../app/testing';
import { CheckboxRow } from './CheckboxRow';
import { CountryFlag } from './CountryFlag';
import { LabelledInput } from './LabelledInput';
import { Tooltip, tooltipPosition } from './Tooltip';

afterEach(cleanup);

describe('Tooltip', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const hover = (el: Element, type: 'mouseover' | 'mouseout') => act(() => {
    el.dispatchEvent(new MouseEvent(type, { bubbles: true, relatedTarget: document.body }));
  });

  it('shows after its delay and never when the pointer leaves first', async () => {
    const container = await render(<Tooltip content="Tip" delay={300}><span>anchor</span></Tooltip>);
    const anchor = container.firstElementChild!;
    hover(anchor, 'mouseover');
    act(() => vi.advanceTimersByTime(200));
    hover(anchor, 'mouseout');
    act(() => vi.advanceTimersByTime(500));
    expect(document.querySelector('[role="tooltip"]')).toBeNull();
    hover(anchor, 'mouseover');
    act(() => vi.advanceTimersByTime(300));
    expect(document.querySelector('.Tooltip-Tip.top')?.textContent).toBe('Tip');
  });

  it('renders only the children when it should not show', async () => {
    const container = await render(<Tooltip content="Tip" shouldShow={false}><b>x</b></Tooltip>);
    expect(container.innerHTML).toBe('<b>x</b>');
  });

  it.each([
    ['top', { left: 60, top: 16 }],
    ['bottom', { left: 60, top: 44 }],
    ['left', { left: 16, top: 30 }],
    ['right', { left: 104, top: 30 }],
    ['diagonal', { left: 60, top: 16 }],
  ])('places the bubble %s of the anchor, 4px away', (direction, at) => {
    const rect = { left: 20, right: 100, top: 20, bottom: 40, width: 80, height: 20 } as DOMRect;
    expect(tooltipPosition(rect, direction).style).toMatchObject(at);
  });
});

describe('form rows', () => {
  it('CheckboxRow links its label, translates it and strikes it when disabled', async () => {
    const container = await render(<CheckboxRow label="shared.close" name="keep" value disabled dataTestId="keep-box" />);
    const label = container.querySelector('label')!;
    expect([label.htmlFor, label.textContent]).toEqual(['keep', 'Close']);
    expect(label.className).toContain('line-through');
    expect(label.className).toContain('font-bold');
  });

  it('LabelledInput falls back between label and placeholder and activates its icon from the keyboard', async () => {
    const iconFn = vi.fn();
    const container = await render(<LabelledInput label="Username" name="user" iconFn={iconFn} iconLabel="Show" />);
    const input = container.querySelector('input')!;
    expect([input.placeholder, input.getAttribute('aria-label'), input.dataset.testid]).toEqual(['Username', 'Username', 'user']);
    const icon = container.querySelector('[role="button"]')!;
    expect(icon.getAttribute('aria-label')).toBe('Show');
    act(() => icon.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true })));
    expect(iconFn).toHaveBeenCalledOnce();
  });

  it('CountryFlag uses the flag classes of the lower-case code', async () => {
    const container = await render(<CountryFlag countryCode="GB" squared rounded size="20px" />);
    const flag = container.querySelector('span')!;
    expect(flag.className).toBe('fi fi-gb fis');
    expect(flag.style.borderRadius).toBe('15%');
  });
});
