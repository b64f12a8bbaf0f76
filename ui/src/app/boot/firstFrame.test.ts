import { afterEach, describe, expect, it } from 'vitest';
import {
  captureFrame, frameFingerprint, MAX_FIRST_FRAME_CHARS, readStoredFrame, showFrame, STAND_IN_ATTRIBUTE, takeOverFrame,
  type StoredFrame,
} from './firstFrame';

const ENTRY = `
  <div data-testid="app-root" class="h-screen">
    <form><input name="user" value="trader1" data-testid="username"><input type="password" name="pass" value="secret"></form>
  </div>`;

function drawPage(): HTMLElement {
  document.documentElement.setAttribute('class', 'dark qx-no-system-ui');
  document.documentElement.setAttribute('style', '--qx-order-font: 12px;');
  document.body.innerHTML = `<div id="root">${ENTRY}</div><div role="dialog" data-testid="terms">Terms</div><script>1</script>`;
  return document.getElementById('root') as HTMLElement;
}

afterEach(() => {
  document.body.innerHTML = '';
  document.documentElement.removeAttribute('class');
  document.documentElement.removeAttribute('style');
});

describe('a frame captured and shown again', () => {
  it('comes back as the page drew it, without test ids or a typed password, and takes no input until taken over', () => {
    const frame = captureFrame(document, drawPage());
    expect(frame.root).not.toMatch(/data-testid|secret/);
    expect(frame.root).toContain('value="trader1"');
    expect(frame.layers).toEqual(['<div role="dialog">Terms</div>']);

    document.documentElement.removeAttribute('class');
    document.body.innerHTML = '<div id="root"></div>';
    const root = document.getElementById('root') as HTMLElement;
    showFrame(document, root, frame);
    expect(document.documentElement.getAttribute('class')).toBe('dark qx-no-system-ui');
    expect(root.innerHTML).toBe(frame.root);
    expect(root.inert).toBe(true);
    const layer = document.querySelector(`[${STAND_IN_ATTRIBUTE}]`) as HTMLElement;
    expect(layer.textContent).toBe('Terms');
    expect(layer.inert).toBe(true);
    // Captured again, the stand-in gives the same markup: its own marks are not part of the frame.
    expect(captureFrame(document, root).layers).toEqual([]);

    root.innerHTML = '<div>the app</div>';
    takeOverFrame(document, root);
    expect(document.querySelector(`[${STAND_IN_ATTRIBUTE}]`)).toBeNull();
    expect(root.inert).toBe(false);
  });
});

describe('showFrame', () => {
  it('draws only what draws of a stored frame: nothing that runs, loads from elsewhere or moves the page', () => {
    document.body.innerHTML = '<div id="root"></div>';
    const root = document.getElementById('root') as HTMLElement;
    showFrame(document, root, {
      documentAttributes: [['class', 'dark'], ['onload', 'alert(1)']],
      root: [
        '<p onclick="alert(1)">Kelvarin</p><script>alert(1)</script><iframe src="https://example.com/"></iframe>',
        '<meta http-equiv="refresh" content="0;url=https://example.com/"><base href="https://example.com/">',
        '<img src="/assets/logo.svg"><img src="https://example.com/track.png"><a href="javascript:alert(1)">x</a>',
      ].join(''),
      layers: ['<div role="dialog"><object data="https://example.com/x"></object>Terms</div>'],
    });
    expect(root.innerHTML).toBe('<p>Kelvarin</p><img src="/assets/logo.svg"><img><a>x</a>');
    expect(document.querySelector(`[${STAND_IN_ATTRIBUTE}]`)?.outerHTML).toBe(`<div role="dialog" ${STAND_IN_ATTRIBUTE}="">Terms</div>`);
    expect(document.documentElement.getAttribute('class')).toBe('dark');
    expect(document.documentElement.hasAttribute('onload')).toBe(false);
  });
});

describe('readStoredFrame', () => {
  const stored: StoredFrame = {
    build: 'kelvarin://localhost/assets/0123abcd.js',
    keys: ['settings'],
    fingerprint: 'f',
    frame: { documentAttributes: [['class', 'dark']], root: '<div></div>', layers: [] },
  };
  it.each([
    ['nothing stored', null],
    ['not JSON', '{"build"'],
    ['too long', JSON.stringify({ ...stored, frame: { ...stored.frame, root: 'x'.repeat(MAX_FIRST_FRAME_CHARS) } })],
    ['keys not texts', JSON.stringify({ ...stored, keys: [1] })],
    ['no root', JSON.stringify({ ...stored, frame: { ...stored.frame, root: undefined } })],
    ['attributes not pairs', JSON.stringify({ ...stored, frame: { ...stored.frame, documentAttributes: [['class']] } })],
    ['null', 'null'],
  ])('reads no frame where %s', (_case, text) => {
    expect(readStoredFrame(text)).toBeNull();
  });
  it('reads a frame of the stored shape', () => {
    expect(readStoredFrame(JSON.stringify(stored))).toEqual(stored);
  });
});

describe('frameFingerprint', () => {
  const inputs = [['core', '{"username":"trader1"}'], ['settings', null]] as const;
  const base = frameFingerprint('build-a', 'en-GB', inputs);
  it.each([
    ['another build', frameFingerprint('build-b', 'en-GB', inputs)],
    ['another language', frameFingerprint('build-a', 'de-DE', inputs)],
    ['a value changed', frameFingerprint('build-a', 'en-GB', [['core', '{"username":"trader2"}'], ['settings', null]])],
    ['a value stored where there was none', frameFingerprint('build-a', 'en-GB', [inputs[0], ['settings', 'null']])],
    ['a key more', frameFingerprint('build-a', 'en-GB', [...inputs, ['theme', null]])],
  ])('differs for %s', (_case, other) => {
    expect(other).not.toBe(base);
  });
  it('is the same for the same inputs', () => {
    expect(frameFingerprint('build-a', 'en-GB', inputs.map(([key, value]) => [key, value]))).toBe(base);
  });
});
