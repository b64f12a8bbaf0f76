import { describe, expect, it } from 'vitest';
import { appReadyDetail, engineVersion } from './appReadyDetail';

describe('app-ready detail', () => {
  it.each([
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.2 Safari/605.1.15', '18.2'],
    ['Mozilla/5.0 AppleWebKit/537.36 Chrome/120.0.6099.71 Safari/537.36 Edg/120.0.2210.61', '120.0.2210.61'],
    ['Mozilla/5.0 AppleWebKit/537.36 Chrome/120.0.1 Safari/537.36', '120.0.1'],
    ['Mozilla/5.0 AppleWebKit/605.1.15 (KHTML, like Gecko)', 'unknown'],
  ])('engine of %s is %s', (agent, version) => {
    expect(engineVersion(agent)).toBe(version);
  });

  it.each([
    [{ width: 1280, height: 1024 } as Screen, 2, 'webview=18.2 screen=1280x1024 dpr=2'],
    [{ width: 800, height: 600 } as Screen, undefined, 'webview=18.2 screen=800x600 dpr=1'],
    [undefined, 1, 'webview=18.2 screen=?'],
  ])('detail for %j at dpr %s', (screen, dpr, detail) => {
    expect(appReadyDetail('Version/18.2', screen, dpr)).toBe(detail);
  });
});
