import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '../../app/testing';
import { HorizontalScrollStrip, scrollState } from './HorizontalScrollStrip';

afterEach(cleanup);

describe('horizontal scroll strip', () => {
  it.each([
    ['content narrower than the strip', { scrollLeft: 0, scrollWidth: 300, clientWidth: 300 }, { left: false, right: false }],
    ['at the start of wider content', { scrollLeft: 0, scrollWidth: 900, clientWidth: 300 }, { left: false, right: true }],
    ['in the middle', { scrollLeft: 200, scrollWidth: 900, clientWidth: 300 }, { left: true, right: true }],
    ['scrolled fully to the right', { scrollLeft: 600, scrollWidth: 900, clientWidth: 300 }, { left: true, right: false }],
    ['within a pixel of either end', { scrollLeft: 1, scrollWidth: 302, clientWidth: 300 }, { left: false, right: false }],
  ])('%s', (_name, row, expected) => expect(scrollState(row)).toEqual(expected));

  async function strip(testId?: string) {
    const root = await render(
      <HorizontalScrollStrip data-testid={testId}>
        <span>chip</span>
      </HorizontalScrollStrip>,
    );
    const row = root.querySelector('.scrollbar-hidden') as HTMLDivElement;
    Object.defineProperties(row, { scrollWidth: { value: 900 }, clientWidth: { value: 300 } });
    return { root, row };
  }

  it('names its buttons after the strip and scrolls by 80 percent of the visible width', async () => {
    const { root, row } = await strip('chips');
    let scrolled: ScrollToOptions | undefined;
    row.scrollBy = ((options: ScrollToOptions) => (scrolled = options)) as typeof row.scrollBy;
    act(() => void row.dispatchEvent(new Event('scroll')));
    const right = root.querySelector<HTMLButtonElement>('[data-testid="chips-scroll-right"]')!;
    expect(right.getAttribute('aria-label')).toBe('Scroll right');
    expect(root.querySelector('[data-testid="chips-scroll-left"]')).toBeNull();
    act(() => right.click());
    expect(scrolled).toEqual({ left: 240, behavior: 'smooth' });
  });

  it('without a test id the buttons carry none', async () => {
    const { root, row } = await strip();
    act(() => void row.dispatchEvent(new Event('scroll')));
    const buttons = root.querySelectorAll('button');
    expect(buttons).toHaveLength(1);
    expect(buttons[0]!.hasAttribute('data-testid')).toBe(false);
  });
});
