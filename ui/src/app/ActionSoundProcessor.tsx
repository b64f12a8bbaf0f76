import { useEffect } from 'react';
import { useActions, useActionsFn } from '../market-data';
import { playEventSound, playsTradingSounds, soundEventOfAction } from '../sounds-builder';
import { useUserSettings } from '../storage';
import { isUndockMode } from '../utils';
import { useMainWindow } from './providers/MainWindow';
import { useServices } from './providers/Services';

/** Works off the window's queue of market actions with their sounds, in the one window that plays them. */
export function ActionSoundProcessor() {
  const actions = useActions();
  const { clearActions } = useActionsFn();
  const role = useMainWindow();
  const { settings } = useUserSettings();
  const { soundService } = useServices();
  const plays = playsTradingSounds(role, isUndockMode(settings));
  useEffect(() => {
    if (!plays || actions.length === 0) return;
    clearActions();
    for (const action of actions) {
      const event = soundEventOfAction(action);
      if (event) playEventSound({ event, settings, soundService });
    }
  }, [plays, actions, clearActions, settings, soundService]);
  return null;
}
