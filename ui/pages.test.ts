import { readFileSync } from 'node:fs';
import { beforeAll, describe, expect, it } from 'vitest';

// The native side allows exactly one inline script by its hash, so both pages must carry
// the same bytes, and nothing else inline.
function inlineScripts(page: string): string[] {
  const html = readFileSync(new URL(page, import.meta.url), 'utf8');
  const doc = new DOMParser().parseFromString(html, 'text/html');
  return [...doc.querySelectorAll('script:not([src])')].map((script) => script.textContent ?? '');
}

const guard = inlineScripts('./index.html')[0] ?? '';

describe('page guard script', () => {
  it.each(['./index.html', './radar.html'])('%s has exactly the shared inline script', (page) => {
    expect(inlineScripts(page)).toEqual([guard]);
  });

  beforeAll(() => {
    const script = document.createElement('script');
    script.textContent = guard;
    document.body.append(script);
  });

  it.each([
    ['F5 by key', { key: 'F5' }, true],
    ['F5 by key code', { keyCode: 116 }, true],
    ['another key', { key: 'F6', keyCode: 117 }, false],
  ])('cancels %s: %j -> %s', (_case, init, cancelled) => {
    const event = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
    document.body.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(cancelled);
  });

  it('cancels the context menu before any handler on the page sees it', () => {
    let cancelledBeforePage = false;
    const probe = (e: Event) => {
      cancelledBeforePage = e.defaultPrevented;
    };
    document.body.addEventListener('contextmenu', probe, true);
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.body.dispatchEvent(event);
    document.body.removeEventListener('contextmenu', probe, true);
    expect(event.defaultPrevented).toBe(true);
    expect(cancelledBeforePage).toBe(true);
  });

  it('makes the body itself refuse the context menu', () => {
    expect(document.body.oncontextmenu).toBeTypeOf('function');
    // jsdom has no PointerEvent; the handler only needs to refuse.
    const event = new MouseEvent('contextmenu', { cancelable: true }) as PointerEvent;
    expect(document.body.oncontextmenu?.call(document.body, event)).toBe(false);
  });
});
