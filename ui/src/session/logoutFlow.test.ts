import { describe, expect, it } from 'vitest';
import { findJurisdiction } from './jurisdictionTable';
import { logoutUser, type LogoutFlowDeps } from './logoutFlow';

const BRASIL = findJurisdiction('Brasil')!;

function harness({ failClose = '' } = {}) {
  const steps: string[] = [];
  const deps: LogoutFlowDeps = {
    log: (event, detail) => steps.push(`log ${event} ${detail}`),
    setBlockUpdates: (blocked) => steps.push(`block ${blocked}`),
    emit: async (event) => void steps.push(`emit ${event}`),
    windowLabels: async () => ['main', '1_2:::marketView', '1_3::::44'],
    closeWindow: async (label) => {
      steps.push(`close ${label}`);
      if (label === failClose) throw new Error('stuck');
    },
    invoke: async (cmd, args) => void steps.push(`invoke ${cmd}${args ? ` ${JSON.stringify(args)}` : ''}`),
    resetCore: ({ keepUsername }) => steps.push(`reset keepUsername=${keepUsername}`),
    sendLogout: async (session) => void steps.push(`logout ${session.exchangeToken}`),
  };
  return { deps, steps };
}

describe('logout', () => {
  it('closes the other windows, brings main forward, resets, stops the stream, then tells the exchange', async () => {
    const h = harness({ failClose: '1_2:::marketView' });
    await logoutUser(h.deps, { exchangeToken: 'tok', exchange: BRASIL, keepUsername: true, reason: 'inactivity-timer' });
    expect(h.steps).toEqual([
      'log logout reason=inactivity-timer keepUsername=1',
      'block false',
      'emit close-guard-release',
      'close 1_2:::marketView',
      'close 1_3::::44',
      'invoke plugin:window|unminimize {"label":"main"}',
      'invoke plugin:window|set_focus {"label":"main"}',
      'reset keepUsername=true',
      'invoke stop_stream',
      'logout tok',
    ]);
  });

  it('without a reason or a token says so and sends no logout request', async () => {
    const h = harness();
    await logoutUser(h.deps, {});
    expect(h.steps[0]).toBe('log logout reason=unspecified keepUsername=0');
    expect(h.steps).toContain('reset keepUsername=false');
    expect(h.steps.some((step) => step.startsWith('logout '))).toBe(false);
  });
});
