import { act, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '../app/testing';
import { useRenderCount } from './useRenderCount';

let renderAgain: () => void = () => undefined;

function Probe() {
  const [n, setN] = useState(0);
  renderAgain = () => setN((current) => current + 1);
  useRenderCount('Probe');
  return <span>{n}</span>;
}

afterEach(() => {
  cleanup();
  delete window.__QX_RENDER_HARNESS__;
  delete window.__QX_RENDER_COUNTS__;
  delete window.__QX_RESET_RENDER_COUNTS__;
});

describe('render counts for a test harness', () => {
  it('counts every render by name and empties the counts on reset', async () => {
    window.__QX_RENDER_HARNESS__ = true;
    await render(<Probe />);
    await act(async () => renderAgain());
    expect(window.__QX_RENDER_COUNTS__).toEqual({ Probe: 2 });
    window.__QX_RESET_RENDER_COUNTS__?.();
    expect(window.__QX_RENDER_COUNTS__).toEqual({});
  });

  it('counts nothing without the harness', async () => {
    await render(<Probe />);
    expect(window.__QX_RENDER_COUNTS__).toBeUndefined();
    expect(window.__QX_RESET_RENDER_COUNTS__).toBeUndefined();
  });
});
