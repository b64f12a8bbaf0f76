import { useEffect, useRef, useState } from 'react';

/** `value`, passed on at most once per `intervalMs`; a new `resetKey` passes it at once. */
export function useThrottledValue<T>(value: T, intervalMs: number, resetKey?: unknown): T {
  const [shown, setShown] = useState(value);
  const lastPass = useRef(0);
  const key = useRef(resetKey);

  useEffect(() => {
    const now = Date.now();
    if (key.current !== resetKey) {
      key.current = resetKey;
      lastPass.current = now;
      setShown(value);
      return;
    }
    if (Object.is(value, shown)) return;
    const wait = Math.max(0, intervalMs - (now - lastPass.current));
    if (wait === 0) {
      lastPass.current = now;
      setShown(value);
      return;
    }
    const timer = setTimeout(() => {
      lastPass.current = Date.now();
      setShown(value);
    }, wait);
    return () => clearTimeout(timer);
  }, [value, intervalMs, resetKey, shown]);

  return key.current === resetKey ? shown : value;
}
