import { useEffect, useRef } from 'react';
import { toast } from 'react-toastify';
import { clearInterval as workerClearInterval, setInterval as workerSetInterval } from 'worker-timers';
import { heldListener, listenFrom } from '../../shell';
import { emit, invoke, listen, logConnEvent } from '../../utils';
import type { MarketService } from '../engine/marketService';
import type { EngineAction, EngineSettings, MarketState } from '../engine/types';
import type { ActiveMarketsCore } from '../active/activeMarketsCore';
import { holdsOwnMarket, type MarketSession, type MarketWindowRole } from '../active/windowRole';
import { backoffAfter, dueForHealing, HEAL_EVERY_MS, healedMarket, needsHealing, type HealState } from './healing';
import { authWordsOf, logoutTriggerDetail } from './openMarket';
import { PRUNE_EVERY_MS, pruneMarkets } from './pruning';
import { registrationArgs } from './registration';
import { closedMarketOf, readMarketMapPayload } from './syncPayload';

export interface UpkeepOptions {
  readonly core: ActiveMarketsCore;
  readonly role: MarketWindowRole;
  readonly undockMode: boolean;
  readonly settings: EngineSettings;
  readonly marketService: MarketService | null;
  readonly session: MarketSession;
  readonly currentActiveMarketId: string | null;
  readonly removedHandlers: Set<(marketId: string) => void>;
  readonly pushActions: (actions: readonly EngineAction[]) => void;
}

const errorTextOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** Opens, registers, heals, prunes and copies the markets of a window. */
export function useMarketUpkeep(options: UpkeepOptions): void {
  const { core, role, undockMode, settings, marketService, session, currentActiveMarketId, removedHandlers } = options;
  const latest = useRef(options);
  latest.current = options;
  const opening = useRef<string | null>(null);
  const healStates = useRef(new Map<string, HealState>());
  const undockedView = undockMode && role.isMarketUndockWindow;
  // A single-runner ladder registers its market in either mode: "main" may hold it no longer.
  const registersOwn = undockedView || role.isSingleLadderWindow;

  useEffect(() => {
    const forget = (marketId: string) => healStates.current.delete(marketId);
    removedHandlers.add(forget);
    return () => void removedHandlers.delete(forget);
  }, [removedHandlers]);

  const registerOwn = (reason: string) => {
    const { session: now, currentActiveMarketId: id, role: ownRole } = latest.current;
    if (!id || !now.appKey || !now.streamUrl || !now.exchangeToken) return;
    invoke(
      'register_window_markets',
      registrationArgs(ownRole.currentWindow, [id], {
        appKey: now.appKey, streamUrl: now.streamUrl, streamPort: now.streamPort, ssoid: now.exchangeToken,
      }),
    ).catch((error) => console.error(`register_window_markets (${reason}) err`, error));
  };

  // Opening the window's current market.
  useEffect(() => {
    const id = currentActiveMarketId;
    if (!id || !marketService) return;
    // A window holding its own market opens it with undock mode off too, or it would stay empty.
    if (!(holdsOwnMarket(role) || (role.isMainWindow && !undockMode))) return;
    if (core.live()[id] || opening.current === id) return;
    opening.current = id;
    const announce = (market: MarketState, reason: string) => {
      if (registersOwn) registerOwn(reason);
      if (undockedView) emit('market-window-ready', { marketId: id, market }).catch(() => undefined);
    };
    marketService.openMarketById({ id, marketId: id }).then(
      (market) => {
        if (opening.current === id) opening.current = null;
        if (core.live()[id]) return;
        try {
          const { updated, actions } = marketService.updateMarkets({ [id]: market }, [], latest.current.settings);
          core.setLive({ ...(updated as Record<string, MarketState>) });
          latest.current.pushActions(actions);
          announce(market, 'undocked');
        } catch (error) {
          console.error('Error processing initial market update:', error);
          core.setLive({ [id]: market });
          announce(market, 'undocked, fallback');
        }
      },
      (error: unknown) => {
        if (opening.current === id) opening.current = null;
        console.error('Error loading market:', error);
        toast.error('Error loading market, logging out');
        const text = errorTextOf(error);
        const matched = authWordsOf(text);
        if (matched.length === 0) return;
        logConnEvent('logout-trigger', logoutTriggerDetail(matched, text));
        void latest.current.session.logoutUser({ keepUsername: true, reason: 'market-load-401' });
      },
    );
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [undockMode, role, currentActiveMarketId, marketService]);

  // A window holding its market in its own right registers it, again on every change of the session.
  useEffect(() => {
    if (registersOwn) registerOwn('own, deferred');
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [registersOwn, currentActiveMarketId, role.currentWindow, session.appKey, session.streamUrl, session.exchangeToken]);

  // The main window says whether it takes the stream.
  useEffect(() => {
    if (!role.isMainWindow) return;
    invoke('set_main_stream_wanted', { wanted: !undockMode }).catch((error) => console.error('set_main_stream_wanted err', error));
  }, [role.isMainWindow, undockMode]);

  // A closed market window's market leaves the main window's map.
  useEffect(() => {
    if (!role.isMainWindow) return undefined;
    return heldListener(
      listen<unknown>('market-window-closed', (event) => {
        const marketId = closedMarketOf(event.source, event.payload);
        if (marketId !== null && core.live()[marketId]) core.removeMarket(marketId);
      }),
    );
  }, [core, role.isMainWindow]);

  // Catalogue healing of runner names, in every window.
  useEffect(() => {
    if (!marketService?.healMarketCatalogue) return undefined;
    const service = marketService;
    const timer = workerSetInterval(() => {
      const started = Date.now();
      const live = core.live();
      for (const marketId in live) {
        const market = live[marketId] as MarketState;
        if (!needsHealing(market)) continue;
        const state = dueForHealing(healStates.current, marketId, started);
        if (!state) continue;
        const attemptIndex = state.attempts;
        state.attempts += 1;
        state.inFlight = true;
        service.healMarketCatalogue(marketId, market).then(
          (answer) => {
            if (!answer) {
              state.nextAt = Date.now() + backoffAfter(attemptIndex);
              return;
            }
            const now = core.live()[marketId];
            if (!now) return;
            const healed = healedMarket(now, answer);
            if (!healed) return;
            core.setLive({ ...core.live(), [marketId]: healed });
            state.attempts = 0;
            state.nextAt = started;
          },
          () => {
            state.nextAt = Date.now() + backoffAfter(attemptIndex);
          },
        ).finally(() => {
          state.inFlight = false;
        });
      }
    }, HEAL_EVERY_MS);
    return () => workerClearInterval(timer);
  }, [core, marketService]);

  // Pruning of empty price levels, main window only.
  useEffect(() => {
    if (!role.isMainWindow) return undefined;
    const timer = workerSetInterval(() => {
      const { dropped, touched } = pruneMarkets(core.live());
      if (touched) core.editedInPlace();
      if (dropped) core.commitNow();
    }, PRUNE_EVERY_MS);
    return () => workerClearInterval(timer);
  }, [core, role.isMainWindow]);

  // Undock mode off: the main window copies its map to the other windows at the refresh rate.
  const refreshMs = Number((settings.global as { uiRefreshRate?: number } | undefined)?.uiRefreshRate) || 1000;
  useEffect(() => {
    if (!role.isMainWindow || undockMode) return undefined;
    const timer = workerSetInterval(() => {
      const live = core.live();
      const shown = core.committed().activeMarkets;
      if (Object.keys(live).length === 0 && Object.keys(shown).length > 0) core.setLive({ ...shown } as Record<string, MarketState>);
      if (Object.keys(core.live()).length > 0) emit('sync-data', core.live()).catch(() => undefined);
    }, refreshMs);
    return () => workerClearInterval(timer);
  }, [core, role.isMainWindow, undockMode, refreshMs]);

  const takesCopies = !role.isMainWindow && !holdsOwnMarket(role) && !role.isMarketChartsWindow && !undockMode;
  useEffect(() => {
    if (!takesCopies) return undefined;
    return heldListener(listenFrom<unknown>('sync-data', ['main'], (event) => core.setCommitted(readMarketMapPayload(event.payload))));
  }, [core, takesCopies]);
}
