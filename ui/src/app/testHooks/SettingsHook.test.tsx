import { act } from 'react';
import { afterEach, expect, it } from 'vitest';
import { UserSettingsProvider } from '../../storage';
import { cleanup, render, stubBridge } from '../testing';
import { SettingsHook } from './SettingsHook';

afterEach(() => {
  cleanup();
  delete window.__KELVARIN_TEST__;
  localStorage.clear();
});

it('changes a setting through the provider and reads the result back', async () => {
  stubBridge('main');
  await render(
    <UserSettingsProvider>
      <SettingsHook />
    </UserSettingsProvider>,
  );
  const hook = window.__KELVARIN_TEST__?.settings;
  expect(hook?.settings().global.darkMode).toBe(true);
  await act(async () => hook?.updateSettings('global.darkMode', false));
  expect(window.__KELVARIN_TEST__?.settings?.settings().global.darkMode).toBe(false);
  expect(JSON.parse(localStorage.getItem('settings') ?? '{}').global.darkMode).toBe(false);
});
