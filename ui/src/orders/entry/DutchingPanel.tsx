import { toast } from 'react-toastify';
import { useMarket } from '../../market-data';
import { Button } from '../../kit';
import { useTranslator } from '../../locales';
import { useUserSettings } from '../../storage';
import type { BetActions, MarketDefinitions } from '../actions/createBetActions';
import { gridPlacements, marketTakesBets, type DutchingMode, type DutchingStake, type GridPlacement } from './dutching';

export interface DutchingPanelProps {
  readonly dutchingView: DutchingMode | null;
  readonly setDutchingView: (mode: DutchingMode | null) => void;
  readonly dutchingGlobalStake: number | string;
  readonly setDutchingGlobalStake: (stake: string) => void;
  readonly dutchingStakes: Readonly<Record<string, DutchingStake>>;
  readonly resetDutchingSelectedRunners: () => void;
  readonly betService: BetActions | null;
}

const MODES: readonly [DutchingMode | null, string][] = [[null, 'Grid'], ['dutching', 'Dutching'], ['bookmaking', 'Bookmaking']];

/** The grid's bar for dutching and bookmaking across the selected runners. */
export function DutchingPanel(props: DutchingPanelProps) {
  const { dutchingView, setDutchingView, dutchingGlobalStake, setDutchingGlobalStake, dutchingStakes, resetDutchingSelectedRunners, betService } = props;
  const t = useTranslator();
  const { settings } = useUserSettings();
  const { marketId, currentMarket, marketDefinitions } = useMarket();

  const placeOne = (bet: GridPlacement) => {
    if (!(bet.price > 0)) {
      toast.error('No odd available');
      return Promise.resolve();
    }
    if (!marketTakesBets(currentMarket?.status) || !marketId || !betService) return Promise.resolve();
    toast.info(`Placing ${bet.side} bet: ${bet.stake}@${bet.price}`);
    return betService.placeBet(
      { side: bet.side, price: bet.price, size: bet.stake, amount: bet.stake, selectionId: bet.selectionId, marketId },
      marketDefinitions as unknown as MarketDefinitions,
      settings,
      { source: 'grid' },
    );
  };
  const place = () => {
    if (!dutchingView) return;
    const bets = gridPlacements(dutchingView, dutchingStakes);
    if (!bets) {
      toast.error('Invalid stake or price');
      return;
    }
    void Promise.all(bets.map(placeOne));
    resetDutchingSelectedRunners();
  };
  return (
    <div data-testid="dutching-panel" className="flex items-center gap-1 text-xs">
      {MODES.map(([mode, label]) => (
        <Button key={label} size="xs" tone={dutchingView === mode ? 'on' : 'default'} active={dutchingView === mode} onClick={() => setDutchingView(mode)}>
          {label}
        </Button>
      ))}
      {dutchingView ? (
        <>
          <label className="qx-lbl flex items-center gap-1">
            Stake
            <input
              data-testid="dutching-stake"
              className="qx-inp w-16 text-right tabular-nums"
              inputMode="decimal"
              value={String(dutchingGlobalStake)}
              onChange={(event) => setDutchingGlobalStake(event.target.value)}
            />
          </label>
          <Button size="xs" tone="solid" data-testid="dutching-place" onClick={place}>
            {t('shared.place')}
          </Button>
        </>
      ) : null}
    </div>
  );
}
