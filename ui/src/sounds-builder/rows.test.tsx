import { act } from 'react';
import { toast } from 'react-toastify';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { byTestId, cleanup, render } from '../app/testing';
import { UserSettingsProvider, useUserSettings, type UserSettingsValue } from '../storage';
import type { CustomSound } from './customSounds';
import { CustomSoundsContext, type CustomSoundsValue } from './CustomSoundsProvider';
import { CustomSoundsManager } from './CustomSoundsManager';
import { ShortcutRow } from './ShortcutRow';
import { SoundEventRow } from './SoundEventRow';
import { SoundServiceContext } from './SoundServiceContext';
import type { SoundService } from './soundService';

const bell: CustomSound = { id: '0123456789abcdef', name: 'Bell', ext: 'wav', mime: 'audio/wav', bytes: 2048, added_at: 1, key: 'custom:0123456789abcdef.wav' };

let settings: UserSettingsValue;
function Capture() {
  settings = useUserSettings();
  return null;
}

function sounds(list: CustomSound[]): CustomSoundsValue & { removed: string[] } {
  const removed: string[] = [];
  return { sounds: list, add: vi.fn(), remove: async (id: string) => void removed.push(id), refresh: async () => undefined, removed };
}

const service = { play: vi.fn(), marketGoesLive: vi.fn() } as unknown as SoundService;

async function mount(node: React.ReactNode, customSounds = sounds([bell])) {
  return render(
    <UserSettingsProvider>
      <Capture />
      <SoundServiceContext.Provider value={service}>
        <CustomSoundsContext.Provider value={customSounds}>{node}</CustomSoundsContext.Provider>
      </SoundServiceContext.Provider>
    </UserSettingsProvider>,
  );
}

function BoundEventRow({ event }: { event: 'onMarketLive' | 'onBetPlaced' }) {
  const { settings: tree, updateSettings } = useUserSettings();
  const entry = tree.sound[event];
  return (
    <SoundEventRow
      label={`settings.${event}`}
      path={event}
      testId={event}
      isOn={entry.on}
      onStatusChange={(on) => updateSettings(`sound.${event}.on`, on)}
      volume={entry.volume}
      onVolumeChange={(volume) => updateSettings(`sound.${event}.volume`, volume)}
      sound={entry.sound}
      onSoundChange={(sound) => updateSettings(`sound.${event}.sound`, sound)}
    />
  );
}

const setRange = (input: HTMLInputElement, value: number) =>
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, String(value));
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('SoundEventRow', () => {
  it.each([
    [0, true, false],
    [30, true, true],
    [25, false, true],
    [0, false, false],
  ])('a volume of %j with the event on=%j leaves it on=%j', async (volume, startOn, endOn) => {
    localStorage.setItem('settings', JSON.stringify({ sound: { onMarketLive: { on: startOn, sound: '', volume: 15 } } }));
    const container = await mount(<BoundEventRow event="onMarketLive" />);
    setRange(byTestId(container, 'onMarketLive-volume-input') as HTMLInputElement, volume);
    expect(settings.settings.sound.onMarketLive).toMatchObject({ on: endOn, volume });
  });

  it.each([
    ['the default', '', 'Default'],
    ['a user sound', bell.key, 'Bell'],
    ['a user sound removed in another window', 'custom:ffffffffffffffff.mp3', 'Sound unavailable'],
  ])('shows %s in its picker', async (_what, sound, shown) => {
    localStorage.setItem('settings', JSON.stringify({ sound: { onBetPlaced: { on: true, sound, volume: 15 } } }));
    const container = await mount(<BoundEventRow event="onBetPlaced" />);
    expect(byTestId(container, 'onBetPlaced-sound')?.textContent).toBe(shown);
  });

  it('previews a user sound at the row volume and an empty choice as the event default', async () => {
    localStorage.setItem('settings', JSON.stringify({ sound: { onMarketLive: { on: true, sound: bell.key, volume: 60 } } }));
    const container = await mount(<BoundEventRow event="onMarketLive" />);
    act(() => (byTestId(container, 'onMarketLive-preview') as HTMLButtonElement).click());
    expect(service.play).toHaveBeenCalledWith('qxsound://localhost/0123456789abcdef.wav', 60, expect.any(Function));
    act(() => settings.updateSettings('sound.onMarketLive.sound', ''));
    act(() => (byTestId(container, 'onMarketLive-preview') as HTMLButtonElement).click());
    expect(service.marketGoesLive).toHaveBeenCalledWith('', 60);
  });
});

describe('CustomSoundsManager', () => {
  it.each([
    [[], '"Bell" removed.'],
    [['onBetPlaced'], '"Bell" removed — 1 event back to the default sound.'],
    [['onBetPlaced', 'onMarketClosed'], '"Bell" removed — 2 events back to the default sound.'],
  ])('removing a sound used by %j resets those events and says so', async (users, text) => {
    const success = vi.spyOn(toast, 'success');
    localStorage.setItem('settings', JSON.stringify({ sound: Object.fromEntries(users.map((event) => [event, { on: true, sound: bell.key, volume: 15 }])) }));
    const store = sounds([bell]);
    const container = await mount(<CustomSoundsManager />, store);
    const usage = users.length === 0 ? 'Not in use' : users.length === 1 ? 'Used by 1 event' : `Used by ${users.length} events`;
    expect(byTestId(container, `customSound-${bell.id}`)?.textContent).toContain(`2 KB · ${usage}`);
    await act(async () => (byTestId(container, `customSound-${bell.id}-remove`) as HTMLButtonElement).click());
    expect(store.removed).toEqual([bell.id]);
    for (const event of users) expect(settings.settings.sound[event as 'onBetPlaced'].sound).toBe('');
    expect(success).toHaveBeenCalledWith(text);
  });

  it('says so when there is nothing stored', async () => {
    const container = await mount(<CustomSoundsManager />, sounds([]));
    expect(byTestId(container, 'customSounds-empty')?.textContent).toBe('No custom sounds yet. Add an MP3, WAV, M4A or FLAC to use it on any event.');
  });
});

describe('ShortcutRow', () => {
  const press = (key: string) => act(() => void window.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true })));

  it.each([
    ['x', 'x', 'X', { 'cancelAllPendingBets.key': null }],
    ['1', '1', '1', { 'stakeHotkeys.keys.0': null }],
    [' ', ' ', 'Space', {}],
    ['Enter', 'enter', 'Enter', {}],
    ['F5', 'f5', 'F5', {}],
  ])('stores %j as %j, shows %j and clears it elsewhere', async (key, stored, shown, cleared) => {
    const container = await mount(<ShortcutRow label="settings.centerAllLadders" path="shortcuts.centerAllLadders" testId="centerAllLadders" />);
    const button = byTestId(container, 'centerAllLadders') as HTMLButtonElement;
    act(() => button.click());
    expect(button.textContent).toBe('press…');
    press(key);
    expect(settings.settings.shortcuts.centerAllLadders.key).toBe(stored);
    expect(button.textContent).toBe(shown);
    for (const [path, value] of Object.entries(cleared)) {
      const found = path.split('.').reduce<unknown>((node, part) => (node as Record<string, unknown>)[part], settings.settings.shortcuts);
      expect(found, path).toBe(value);
    }
  });

  it.each(['Shift', 'Tab', '/', 'F13'])('refuses %j with the key rule and keeps capturing; Escape keeps the old key', async (key) => {
    const error = vi.spyOn(toast, 'error');
    const container = await mount(<ShortcutRow label="settings.centerAllLadders" path="shortcuts.centerAllLadders" testId="centerAllLadders" />);
    const button = byTestId(container, 'centerAllLadders') as HTMLButtonElement;
    act(() => button.click());
    press(key);
    expect(error).toHaveBeenCalledWith('Please only use letters (A-Z), numbers, Enter, or function keys (F1-F12) for shortcut keys');
    expect(button.textContent).toBe('press…');
    press('Escape');
    expect(button.textContent).toBe('H');
    expect(settings.settings.shortcuts.centerAllLadders.key).toBe('h');
  });
});
