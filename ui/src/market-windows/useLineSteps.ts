import { useEffect, useMemo, useRef, useState } from 'react';
import { toast } from 'react-toastify';
import { emit } from '../shell';
import { createEventMarketsCache } from './eventMarkets';
import { findLineSteps, lineKindOf, type LineMarket, type LineStep } from './lineSteps';
import { useMarketFunctions } from './MarketFunctionsContext';
import { eventIdOf } from './marketShape';
import { bridgeWindowShell } from './windowShell';
import { MAIN_LABEL } from './windowLabels';

const NO_STEPS = { next: null, prev: null };

/** The line stepper's steps for a market, and the jump: here, or through "main" from a market view window. */
export function useLineSteps(market: LineMarket | null | undefined, treeMarkets?: readonly LineMarket[] | null) {
  const { openMarket, source, isMarketViewWindow } = useMarketFunctions();
  const cache = useMemo(
    () => (source?.eventMarkets ? createEventMarketsCache((eventId) => source.eventMarkets!(eventId)) : null),
    [source],
  );
  const [markets, setMarkets] = useState<readonly LineMarket[]>([]);
  const hasKind = lineKindOf(market) !== null;
  const eventId = market ? eventIdOf(market) : '';
  const marketRef = useRef(market);
  marketRef.current = market;

  useEffect(() => {
    if (!hasKind) return undefined;
    if (treeMarkets?.length) {
      setMarkets(treeMarkets);
      return undefined;
    }
    if (!cache || !eventId) return undefined;
    let current = true;
    void cache(eventId).then((answer) => {
      // An answer for a market the view has left is dropped.
      if (current) setMarkets(answer);
    });
    return () => {
      current = false;
    };
  }, [hasKind, eventId, cache, treeMarkets]);

  const steps = useMemo(() => (market && hasKind ? findLineSteps(markets, market) : NO_STEPS), [markets, market, hasKind]);

  const stepTo = async (step: LineStep) => {
    if (!isMarketViewWindow) {
      await openMarket(step.market);
      return;
    }
    try {
      await bridgeWindowShell.focus(MAIN_LABEL);
      await emit('open-market-from-undock', { market: step.market });
    } catch (error) {
      toast.error(`error ${error instanceof Error ? error.message : String(error)}`);
    }
  };

  return { ...steps, stepTo };
}
