import { useEffect, useRef } from 'react';
import { useShortcuts } from '../../app/shortcuts';
import { useUserSettings } from '../../storage';
import { isEditableTarget } from '../../utils';
import { matchShortcut, type ShortcutName, type ShortcutSettings } from './marketShortcuts';

/** The market keys on this window while shortcuts are on; keys typed into a field and under a dialog are left alone. */
export function useMarketShortcuts({ keepComparing, centre, allowed, selectionId }: {
  keepComparing: boolean;
  centre: () => void;
  allowed?: ReadonlySet<ShortcutName>;
  selectionId?: string;
}) {
  const { settings } = useUserSettings();
  const actions = useShortcuts();
  const live = useRef({ settings, actions, centre, allowed, selectionId, keepComparing });
  live.current = { settings, actions, centre, allowed, selectionId, keepComparing };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const now = live.current;
      if (isEditableTarget(event.target) || document.querySelector('[role="dialog"], [data-modal-open="true"]')) return;
      const match = matchShortcut(event.key, now.settings.shortcuts as ShortcutSettings | undefined, now.keepComparing, now.allowed);
      if (match.kind === 'none') return;
      if (match.kind === 'dynamicStake') return now.actions.selectDynamicStake();
      if (match.kind === 'stakePreset') return now.actions.selectStakeByIndex(match.index);
      event.preventDefault();
      event.stopPropagation();
      for (const name of match.run) {
        if (name === 'centerAllLadders') now.actions.centerAllLadders(() => now.centre());
        else if (name === 'cancelBackUnmatchedBets' || name === 'cancelLayUnmatchedBets' || name === 'cancelAllPendingBets') now.actions[name](now.selectionId);
        else now.actions[name]();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
