import { useEffect, useRef, useState } from 'react';
import { IoChevronBack, IoChevronForward, IoClose, IoSettings } from 'react-icons/io5';
import { useModal } from '../../kit';
import { useTranslator } from '../../locales';
import { GeneralTab } from './GeneralTab';
import { HotkeysTab } from './HotkeysTab';
import { SoundsTab } from './SoundsTab';

export const SETTINGS_TABS = Object.freeze([
  { id: 'general', title: 'settings.tabs.global.title' },
  { id: 'sounds', title: 'settings.tabs.sound.title' },
  { id: 'hot-keys', title: 'settings.tabs.shortcuts.title' },
] as const);

export type SettingsTab = (typeof SETTINGS_TABS)[number]['id'];

const LADDER_BUILDER_HASH = '#/ladder-builder';

/** The global settings: every control stores its change at once, there is nothing to save. */
export function SettingsModal({ initialTab = 'general' }: { initialTab?: SettingsTab }) {
  const t = useTranslator();
  const { closeModal } = useModal();
  const [tab, setTab] = useState<SettingsTab>(SETTINGS_TABS.some((entry) => entry.id === initialTab) ? initialTab : 'general');
  const strip = useRef<HTMLDivElement>(null);
  const index = SETTINGS_TABS.findIndex((entry) => entry.id === tab);

  useEffect(() => {
    const container = strip.current;
    const button = container?.querySelector<HTMLElement>(`[data-testid="${tab}"]`);
    if (!container || !button) return;
    const box = container.getBoundingClientRect();
    const at = button.getBoundingClientRect();
    if (at.left < box.left || at.right > box.right) {
      container.scrollTo?.({ left: button.offsetLeft - (box.width - at.width) / 2, behavior: 'smooth' });
    }
  }, [tab]);

  const openLadderBuilder = () => {
    closeModal();
    if (window.location.hash !== LADDER_BUILDER_HASH) window.location.hash = LADDER_BUILDER_HASH;
  };

  return (
    <div
      data-testid="global-settings-modal"
      className="qx-sheet flex h-[85vh] w-[74vw] max-w-[1280px] flex-col overflow-hidden"
    >
      <header className="flex shrink-0 items-center gap-3 border-b border-[var(--qx-line)] px-4 py-3">
        <IoSettings size={20} aria-hidden />
        <div className="flex-1">
          <h2 className="text-[length:var(--qx-f-chrome)] font-semibold text-[var(--qx-t1)]">{t('settings.settings')}</h2>
          <p className="text-[length:var(--qx-f-micro)] text-[var(--qx-t3)]">{t('settings.customiseSubtitle')}</p>
        </div>
        <button type="button" className="qx-btn qx-btn--md qx-btn--icon" aria-label={t('shared.close')} data-testid="close-settings-modal" onClick={closeModal}>
          <IoClose aria-hidden />
        </button>
      </header>
      <nav className="flex shrink-0 items-center gap-1 border-b border-[var(--qx-line)] px-2 py-1.5">
        <button
          type="button"
          className="qx-btn qx-btn--md qx-btn--icon"
          aria-label={t('settings.previousTab')}
          data-testid="settings-previous-tab"
          disabled={index === 0}
          onClick={() => setTab(SETTINGS_TABS[index - 1]!.id)}
        >
          <IoChevronBack aria-hidden />
        </button>
        <div ref={strip} className="flex flex-1 gap-1 overflow-x-auto" role="tablist">
          {SETTINGS_TABS.map((entry) => (
            <button
              key={entry.id}
              type="button"
              role="tab"
              aria-selected={entry.id === tab}
              data-testid={entry.id}
              className={['qx-btn qx-btn--md', entry.id === tab ? 'qx-btn--on' : 'qx-btn--ghost'].join(' ')}
              onClick={() => setTab(entry.id)}
            >
              {t(entry.title)}
            </button>
          ))}
        </div>
        <button
          type="button"
          className="qx-btn qx-btn--md qx-btn--icon"
          aria-label={t('settings.nextTab')}
          data-testid="settings-next-tab"
          disabled={index === SETTINGS_TABS.length - 1}
          onClick={() => setTab(SETTINGS_TABS[index + 1]!.id)}
        >
          <IoChevronForward aria-hidden />
        </button>
      </nav>
      <div className="custom-scrollbar min-h-0 flex-1 overflow-y-auto px-4 py-4" role="tabpanel" data-testid={`${tab}-panel`}>
        {tab === 'general' ? <GeneralTab onOpenLadderBuilder={openLadderBuilder} /> : null}
        {tab === 'sounds' ? <SoundsTab /> : null}
        {tab === 'hot-keys' ? <HotkeysTab /> : null}
      </div>
    </div>
  );
}
