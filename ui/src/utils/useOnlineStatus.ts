import { useEffect, useState } from 'react';

export interface OnlineStatus {
  readonly browserOnline: boolean;
  readonly backendOnline: null;
  readonly isOnline: boolean;
}

const status = (online: boolean): OnlineStatus => ({ browserOnline: online, backendOnline: null, isOnline: online });

export function useOnlineStatus(): OnlineStatus {
  const [online, setOnline] = useState(() => navigator.onLine);
  useEffect(() => {
    // A state setter ignores an unchanged value, so only real changes render.
    const update = () => setOnline(navigator.onLine);
    window.addEventListener('online', update);
    window.addEventListener('offline', update);
    return () => {
      window.removeEventListener('online', update);
      window.removeEventListener('offline', update);
    };
  }, []);
  return status(online);
}
