import { useCallback, useEffect, useRef, useState } from 'react';
import type { InteractiveAnswer } from '../loginFlow';
import type { StoredJurisdiction } from '../jurisdiction';
import { EXCHANGE_ACCOUNT_ERROR_CODES, WINDOW_HIDDEN_HINT_MS } from './loginCodes';

export interface WindowSignInState {
  readonly busy: boolean;
  readonly errorCode: string | null;
  readonly cancelled: boolean;
  readonly phase: 'window' | 'finishing' | null;
  readonly windowHidden: boolean;
  readonly preferForm: boolean;
}

const IDLE: WindowSignInState = { busy: false, errorCode: null, cancelled: false, phase: null, windowHidden: false, preferForm: false };

type RunInteractive = (options: {
  exchange: StoredJurisdiction; signal?: AbortSignal; onPhase?: (phase: 'window' | 'finishing') => void;
}) => Promise<InteractiveAnswer>;

/** The window sign-in of the login page: its state, start, cancel, and what a failure reveals. */
export function useWindowSignIn({ run, onSuccess, onPreferForm }: {
  run: RunInteractive; onSuccess: () => void; onPreferForm: () => void;
}) {
  const [state, setState] = useState(IDLE);
  const abort = useRef<AbortController | null>(null);
  const hint = useRef<ReturnType<typeof setTimeout> | null>(null);
  const live = useRef({ onSuccess, onPreferForm, run });
  live.current = { onSuccess, onPreferForm, run };
  useEffect(() => () => abort.current?.abort(), []);

  const fail = useCallback((code: string) => {
    const steer = !EXCHANGE_ACCOUNT_ERROR_CODES.has(code);
    setState((s) => ({ ...s, busy: false, errorCode: code, preferForm: s.preferForm || steer }));
    if (steer) live.current.onPreferForm();
  }, []);

  const start = useCallback(async (exchange: StoredJurisdiction) => {
    const controller = new AbortController();
    abort.current = controller;
    setState((s) => ({ ...s, busy: true, errorCode: null, cancelled: false, phase: 'window', windowHidden: false }));
    hint.current = setTimeout(() => setState((s) => ({ ...s, windowHidden: true })), WINDOW_HIDDEN_HINT_MS);
    try {
      const answer = await live.current.run({
        exchange, signal: controller.signal, onPhase: (phase) => setState((s) => ({ ...s, phase })),
      });
      if ('cancelled' in answer) setState((s) => ({ ...s, busy: false, cancelled: true }));
      else if ('errorCode' in answer) fail(answer.errorCode);
      else {
        setState((s) => ({ ...s, busy: false }));
        live.current.onSuccess();
      }
    } catch (error) {
      fail(error instanceof Error ? error.message : String(error));
    } finally {
      abort.current = null;
      if (hint.current !== null) clearTimeout(hint.current);
      setState((s) => ({ ...s, phase: null, windowHidden: false }));
    }
  }, [fail]);

  const cancel = useCallback(() => abort.current?.abort(), []);
  const clearError = useCallback(() => setState((s) => ({ ...s, errorCode: null })), []);
  return { state, start, cancel, clearError };
}
