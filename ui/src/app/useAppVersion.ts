import { useEffect, useState } from 'react';
import { invoke } from '../shell';

export type AppVersion =
  | { state: 'loading' }
  | { state: 'ready'; version: string }
  | { state: 'failed'; error: string };

export function useAppVersion(): AppVersion {
  const [version, setVersion] = useState<AppVersion>({ state: 'loading' });
  useEffect(() => {
    let live = true;
    invoke<string>('plugin:app|version').then(
      (value) => live && setVersion({ state: 'ready', version: value }),
      (error: unknown) => live && setVersion({ state: 'failed', error: String(error) }),
    );
    return () => {
      live = false;
    };
  }, []);
  return version;
}
