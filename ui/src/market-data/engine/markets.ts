import { DEFAULT_COMMISSION } from './commission';
import { applyCurrencyCode, roundWithZero } from './numbers';
import { betPrice, betSize, matchedMoney, positionBets, type Pnl } from './pnl';
import { RunnerIds } from './runnerIds';
import { RunnerDraft, type MarketChangeFacts, type Runners } from './runners';
import { nextMarketRecord, nextWithRunners, noteRunnerIds, runnerIdsOf, type MarketFields } from './marketLayout';
import { isLaySide } from './sides';
import type {
  ActiveOrders,
  Bet,
  Change,
  EngineAction,
  EngineSettings,
  MarketBalance,
  MarketState,
  OutcomeMap,
  RunnerBalance,
  RunnerState,
  Trade,
  Watcher,
} from './types';

/** Keys of a market change that are merged by rule, never copied onto the market; `apply` reads each by name. */
export const MARKET_CHANGE_KEYS: ReadonlySet<string> = new Set([
  'rc',
  'orc',
  'img',
  'fullImage',
  'tv',
  'marketDefinition',
  '_pending_bet_instructions',
]);

const STATUS_ACTIONS: Readonly<Record<string, string>> = {
  SUSPENDED: 'market_became_suspended',
  OPEN: 'market_became_open',
  CLOSED: 'market_became_closed',
};

export interface BalanceSettings extends EngineSettings {
  readonly discountRate?: number;
  readonly betCommission?: number;
  readonly hedge?: boolean;
}

export interface ExposureAndTrade {
  readonly exposure: number;
  readonly trade: Trade | null;
  readonly net: number;
}

export interface TradesSummary {
  readonly show: boolean;
  readonly value: number | null;
  readonly liability?: number;
}

export interface MarketResult {
  readonly original?: MarketState;
  readonly updated?: MarketState;
  readonly actions: EngineAction[];
}

export interface Markets {
  create(change: Change, settings?: EngineSettings): { readonly updated?: MarketState };
  update(market: MarketState, change: Change, settings?: EngineSettings, watchers?: readonly Watcher[]): MarketResult;
  /** The changes applied in order, as `update` one by one would, building the market and each runner it moves once. */
  updateAll(market: MarketState, changes: readonly Change[], settings?: EngineSettings): MarketResult;
  mapMarketOrders(market: Pick<MarketState, 'runners'>): Record<string, readonly Bet[]>;
  calculateMarketBalance(market: Pick<MarketState, 'runners'>, settings?: BalanceSettings): MarketBalance;
  calculateExposureAndTrade(market: Pick<MarketState, 'runners'>, settings?: EngineSettings): Record<string, ExposureAndTrade>;
  calculateTrades(input: {
    readonly marketTrade?: Readonly<Record<string, ExposureAndTrade>> | null;
    readonly marketBalance?: Pick<MarketBalance, 'profit'> | null;
    readonly marketPnL?: OutcomeMap | null;
  }): TradesSummary;
}

const text = (value: unknown): string | undefined => (value === undefined || value === null ? undefined : String(value));
const list = (value: unknown): readonly Change[] | undefined => (Array.isArray(value) ? (value as Change[]) : undefined);
const runnerKey = (change: Change) => text(change.selectionId ?? change.id);

/** Joins runner changes from several sources into one per runner, later sources winning, in first-seen order. */
function joinRunnerChanges(sources: readonly (readonly Change[] | undefined)[]): readonly Change[] {
  const present = sources.filter((source): source is readonly Change[] => !!source && source.length > 0);
  if (present.length === 0) return [];
  if (present.length === 1) return present[0] as readonly Change[];
  const joined = new Map<string, Change>();
  for (const source of present) {
    for (const change of source) {
      const key = runnerKey(change);
      if (key === undefined) continue;
      const earlier = joined.get(key);
      joined.set(key, earlier ? { ...earlier, ...change } : change);
    }
  }
  return [...joined.values()];
}

/** A market being changed: the fields its changes set and its runners, some of them drafts, until `close`. */
class MarketDraft {
  /** Fields set, in the order they were first set, and their values: a batch sets a few, and a scan of a few beats a map. */
  fields: MarketFields | null = null;
  runners: readonly (RunnerState | RunnerDraft)[];
  /** Whether `runners` is this draft's own copy. */
  private owned = false;
  /** Where `runners` holds drafts: a batch opens a runner or two of the market's many. */
  drafted: number[] | null = null;
  /** Whether some change would have made a new market. */
  moved = false;
  /** Whether some change would have made a new runner list. */
  listMoved = false;
  /** What the runners' changes read of the market change being applied, written for each. */
  readonly facts: { -readonly [K in keyof MarketChangeFacts]: MarketChangeFacts[K] } = { image: false, status: undefined };

  /** The market's id when the market names it: every change that moves the market sets it to this. */
  readonly marketId: string | undefined;
  /** Whether the market as it was holds its id under both keys. */
  private readonly idsAtBase: boolean;
  // The market's own values of the keys nearly every change reads, read from it once: a read by a
  // key that varies is a lookup on a wide object each time.
  private readonly baseId: unknown;
  private readonly baseBalance: unknown;

  constructor(readonly base: MarketState) {
    this.runners = base.runners;
    const marketId = text(base.marketId ?? base.id);
    this.marketId = marketId;
    this.baseId = base.id;
    this.baseBalance = base.marketBalance;
    this.idsAtBase = marketId !== undefined && base.marketId === marketId && base.id === marketId;
  }

  /** Whether a change has put either of the market's id keys. */
  private idsPut = false;

  /** Whether the market holds its id under both keys already, as every change that moves it would set them. */
  idsHeld(): boolean {
    return this.idsAtBase && !this.idsPut;
  }

  read(key: string): unknown {
    const fields = this.fields;
    if (fields !== null) {
      const at = fields.keys.indexOf(key);
      if (at >= 0) return fields.values[at];
    }
    return key === 'id' ? this.baseId : key === 'marketBalance' ? this.baseBalance : this.base[key];
  }

  put(key: string, value: unknown) {
    const fields = (this.fields ??= { keys: [], values: [] });
    const at = fields.keys.indexOf(key);
    if (at >= 0) fields.values[at] = value;
    else {
      fields.keys.push(key);
      fields.values.push(value);
      if (key === 'marketId' || key === 'id') this.idsPut = true;
    }
  }

  /** `put` that leaves out a value the market already holds under that key. */
  change(key: string, value: unknown) {
    if (value === undefined || value !== this.read(key)) this.put(key, value);
  }

  /** The runners' selection ids in list order: each runner change looks its runner up among them. */
  ids: RunnerIds | null = null;
  /** Whether `ids` is this draft's own copy, which an added runner may extend. */
  private idsOwned = false;

  /** Where the runner with this selection id or stream id is in `runners`, or -1. */
  find(id: unknown): number {
    const ids = (this.ids ??= runnerIdsOf(this.base) ?? this.readIds());
    return ids.indexOf(id);
  }

  /** The runners' ids read off the runners themselves, as this draft's own copy. */
  private readIds(): RunnerIds {
    const list = this.runners;
    const read: string[] = [];
    for (let i = 0; i < list.length; i++) {
      const slot = list[i] as RunnerState | RunnerDraft;
      read.push((slot instanceof RunnerDraft ? slot.base : slot).selectionId);
    }
    this.idsOwned = true;
    return RunnerIds.of(read);
  }

  /** Puts a new runner at the end of the list. */
  add(runner: RunnerState) {
    this.own().push(runner);
    if (this.ids === null) return;
    if (!this.idsOwned) {
      this.ids = this.ids.copy();
      this.idsOwned = true;
    }
    this.ids.push(runner.selectionId);
  }

  own(): (RunnerState | RunnerDraft)[] {
    if (!this.owned) {
      this.runners = this.runners.slice();
      this.owned = true;
    }
    return this.runners as (RunnerState | RunnerDraft)[];
  }
}

/**
 * A definition's runner list, found by a pass over its keys: definitions come in several layouts,
 * and a read by name on a new one took back the code compiled for the merge around it.
 */
function definitionRunners(definition: Change | undefined): unknown {
  if (definition) for (const key in definition) if (key === 'runners') return definition[key];
  return undefined;
}

function definitionFields(definition: Change | undefined): Record<string, unknown> {
  const fields: Record<string, unknown> = {};
  if (definition) for (const key in definition) if (key !== 'runners') fields[key] = definition[key];
  return fields;
}

export function createMarkets(runners: Runners, pnl: Pnl): Markets {
  const mapMarketOrders = (market: Pick<MarketState, 'runners'>) => {
    const bets: Record<string, readonly Bet[]> = {};
    for (const runner of market.runners) bets[runner.selectionId] = matchedMoney(runner);
    return bets;
  };

  const ownBalance = (runner: RunnerState, settings: BalanceSettings): number => {
    const own = matchedMoney(runner);
    return pnl.calculateExposureAndProfit(runner, pnl.calculateExitPnL(own, settings), undefined).runnerBalance;
  };

  const hasMatched = (list: readonly RunnerState[]) => list.some((runner) => runner.activeOrders.matched.length > 0);

  function calculateMarketBalance(market: Pick<MarketState, 'runners'>, settings: BalanceSettings = {}): MarketBalance {
    const { discountRate = 0, betCommission = DEFAULT_COMMISSION, hedge = true } = settings;
    const marketPnL = pnl.calculatePnL(mapMarketOrders(market), { betCommission, discountRate });
    const byRunner: Record<string, RunnerBalance> = {};
    let profit = 0;
    let cashout = false;
    if (!hasMatched(market.runners)) {
      for (const runner of market.runners) {
        byRunner[runner.selectionId] = pnl.calculateExposureAndProfit(runner, 0, marketPnL[runner.selectionId]);
      }
      return { byRunner, profit, cashout, marketPnL };
    }
    const exitSettings = { ...settings, betCommission, discountRate, hedge };
    const exits = pnl.calculateMarketExitPnL(market, exitSettings);
    const viewed = pnl.getMatchedRunnersWithTradingShark(market.runners, settings);
    // In the two-runner mirror each runner's view holds the whole position, so adding the
    // views would count every bet twice: the profit takes each bet once, on its own runner.
    const mirrored = viewed.some((runner) => runner.activeOrders.mirrored?.length);
    viewed.forEach((runner, index) => {
      const balance = pnl.calculateExposureAndProfit(runner, exits[runner.selectionId], marketPnL[runner.selectionId]);
      byRunner[runner.selectionId] = balance;
      profit += mirrored ? ownBalance(market.runners[index] as RunnerState, exitSettings) : balance.runnerBalance;
      if (balance.exposure > 0) cashout = true;
    });
    return { byRunner, profit: roundWithZero(profit), cashout, marketPnL };
  }

  function calculateExposureAndTrade(market: Pick<MarketState, 'runners'>, settings: EngineSettings = {}) {
    const result: Record<string, ExposureAndTrade> = {};
    for (const runner of pnl.getMatchedRunnersWithTradingShark(market.runners, settings)) {
      let exposure = 0;
      let net = 0;
      for (const bet of positionBets(runner)) {
        const sign = isLaySide(bet.side) ? -1 : 1;
        exposure += betSize(bet) * betPrice(bet) * sign;
        net += betSize(bet) * sign;
      }
      result[runner.selectionId] = {
        exposure: Math.abs(exposure) < 0.01 ? 0 : roundWithZero(exposure),
        trade: Math.abs(exposure) < 0.01 ? null : tradeFor(runner, exposure),
        net: roundWithZero(net),
      };
    }
    return result;
  }

  /** The bet that would flatten the runner's position at its best price. */
  function tradeFor(runner: RunnerState, exposure: number): Trade | null {
    const backed = exposure > 0;
    const bestPrice = backed ? runner.lowest.back : runner.highest.lay;
    if (!(bestPrice >= 1 && bestPrice <= 1000)) return null;
    const size = roundWithZero(Math.abs(exposure) / bestPrice);
    if (size < 0.01) return null;
    return {
      side: backed ? 'lay' : 'back',
      size,
      price: backed ? runner.secondLowest.back : runner.secondHighest.lay,
      bestPrice,
      isValid: true,
    };
  }

  function calculateTrades({
    marketTrade,
    marketBalance,
    marketPnL,
  }: Parameters<Markets['calculateTrades']>[0]): TradesSummary {
    const hidden = { show: false, value: null };
    if (!marketTrade || !Object.values(marketTrade).some((entry) => entry.trade?.isValid)) return hidden;
    const outcomes = Object.values(marketPnL ?? {});
    const liability = outcomes.length ? Math.min(...outcomes) : 0;
    const value = Math.abs(liability) + (marketBalance?.profit ?? 0);
    if (roundWithZero(value) === 0) return hidden;
    return { show: true, value, liability };
  }

  function create(change: Change, settings: EngineSettings = {}): { readonly updated?: MarketState } {
    const marketId = text(change.marketId ?? change.id);
    if (marketId === undefined) return {};
    const definition = change.marketDefinition as Change | undefined;
    const named = list(change.runners);
    const sources = named && named.length ? named : list(change.rc);
    // The change's own runner fields win over its order items, which win over the definition's.
    const byKey = new Map<string, Change>();
    for (const source of [list(definition?.runners), list(change.orc), sources]) {
      for (const item of source ?? []) {
        const key = runnerKey(item);
        if (key !== undefined) byKey.set(key, { ...byKey.get(key), ...item });
      }
    }
    const first = (sources ?? []).map(runnerKey).filter((key): key is string => key !== undefined);
    const order = new Set([...first, ...byKey.keys()]);
    const runnerChanges = [...order].map((key) => byKey.get(key) as Change);
    const created = runnerChanges
      .map((item) => runners.create(item, change, settings).updated)
      .filter((runner): runner is RunnerState => runner !== undefined);
    const fields: Record<string, unknown> = {};
    for (const key in change) if (!MARKET_CHANGE_KEYS.has(key)) fields[key] = change[key];
    Object.assign(fields, definitionFields(definition));
    const market = {
      ...fields,
      marketId,
      id: marketId,
      runners: created,
      ...(typeof change.tv === 'number' ? { totalMatched: applyCurrencyCode(change.tv, settings) } : {}),
      _internalShouldLoad: true,
    };
    const marketBalance = calculateMarketBalance(market, { ...settings, hedge: true });
    return { updated: { ...market, marketBalance } as MarketState };
  }

  function runnerChangesOf(
    pendingInstructions: unknown,
    rc: unknown,
    orc: unknown,
    definition: Change | undefined,
    runnerList: unknown,
  ): readonly Change[] {
    if (pendingInstructions !== undefined) return list(pendingInstructions) ?? [];
    if (rc !== undefined || orc !== undefined || definition !== undefined) {
      if (orc === undefined && definition === undefined) return list(rc) ?? [];
      return joinRunnerChanges([list(orc), list(rc), list(definitionRunners(definition))]);
    }
    return joinRunnerChanges([list(runnerList)]);
  }

  const ordersOf = (slot: RunnerState | RunnerDraft) => (slot instanceof RunnerDraft ? slot.orders : slot.activeOrders);

  /**
   * Whether the runners' orders moved from `before` where some of them are matched. Apart from
   * `apply`: a closure over one of its locals made it allocate a context on every change.
   */
  function matchedMoved(now: readonly (RunnerState | RunnerDraft)[], before: readonly ActiveOrders[]): boolean {
    return (
      (now.length !== before.length || now.some((slot, index) => ordersOf(slot) !== before[index])) &&
      (now.some((slot) => ordersOf(slot).matched.length > 0) || before.some((orders) => orders.matched.length > 0))
    );
  }

  /** The runners as records, closing the drafts among them. */
  function records(draft: MarketDraft): readonly RunnerState[] {
    const drafted = draft.drafted;
    if (drafted === null) return draft.runners as readonly RunnerState[];
    const list = draft.runners as (RunnerState | RunnerDraft)[];
    for (let i = 0; i < drafted.length; i++) {
      const at = drafted[i] as number;
      list[at] = runners.close(list[at] as RunnerDraft);
    }
    draft.drafted = null;
    return list as RunnerState[];
  }

  function apply(draft: MarketDraft, change: Change, settings: EngineSettings, watchers: readonly Watcher[] | undefined, actions: EngineAction[]) {
    const marketId = draft.marketId ?? (text(draft.read('marketId') ?? draft.read('id') ?? change.marketId ?? change.id) as string);
    // One pass over the change's few keys reads what the rules below test, where reading each key
    // by name was a read apiece on objects of many layouts; the plain fields are compared on the way.
    let rc: unknown;
    let orc: unknown;
    let tvGiven: unknown;
    let img: unknown;
    let fullImage: unknown;
    let definitionGiven: unknown;
    let pendingInstructions: unknown;
    let runnerList: unknown;
    let namesState = false;
    let status: unknown;
    let sameFields = true;
    // A key the change gives as undefined is still put: it adds the key.
    let givesUndefined = false;
    for (const key in change) {
      const value = change[key];
      switch (key) {
        case 'rc':
          rc = value;
          break;
        case 'tv':
          tvGiven = value;
          break;
        case 'orc':
          orc = value;
          break;
        case 'img':
          img = value;
          break;
        case 'fullImage':
          fullImage = value;
          break;
        case 'marketDefinition':
          definitionGiven = value;
          break;
        case '_pending_bet_instructions':
          pendingInstructions = value;
          break;
        default:
          if (key === 'status') {
            namesState = true;
            status = value;
          } else if (key === 'inPlay' || key === 'inplay') namesState = true;
          else if (key === 'runners') runnerList = value;
          if (!sameFields) break;
          if (value !== draft.read(key)) sameFields = false;
          else if (value === undefined) givesUndefined = true;
      }
    }
    const pending = pendingInstructions !== undefined;
    const stream = rc !== undefined || orc !== undefined || definitionGiven !== undefined;
    const image = img === true || fullImage === true;
    const definition = stream && !pending ? (definitionGiven as Change | undefined) : undefined;
    const carried = orc !== undefined || pending || image;
    const ordersBefore = carried ? draft.runners.map(ordersOf) : null;
    const withWatchers = !!watchers && watchers.length > 0;
    const facts = draft.facts;
    facts.image = image;
    facts.status = status;

    let listMoved = false;
    // Runner actions go straight into `actions`; the change's market actions go in before them.
    const runnerStart = actions.length;
    for (const runnerChange of runnerChangesOf(pendingInstructions, rc, orc, definitionGiven as Change | undefined, runnerList)) {
      const id = runnerChange.selectionId ?? runnerChange.id;
      if (id === undefined || id === null) continue;
      const at = draft.find(id);
      if (at < 0) {
        const result = runners.create(runnerChange, change, settings);
        if (result.actions.length) actions.push(...result.actions);
        if (!result.updated) continue;
        draft.add(result.updated);
        listMoved = true;
      } else if (withWatchers) {
        const runner = records(draft)[at] as RunnerState;
        const result = runners.update(runner, runnerChange, change, settings, watchers);
        if (result.actions.length) actions.push(...result.actions);
        if (!result.updated || result.updated === runner) continue;
        draft.own()[at] = result.updated;
        listMoved = true;
      } else {
        const slot = draft.runners[at] as RunnerState | RunnerDraft;
        let runner: RunnerDraft;
        if (slot instanceof RunnerDraft) runner = slot;
        else {
          runner = runners.open(slot);
          draft.own()[at] = runner;
          (draft.drafted ??= []).push(at);
        }
        if (runners.apply(runner, runnerChange, facts, settings, actions)) listMoved = true;
      }
    }

    const tv = typeof tvGiven === 'number' ? applyCurrencyCode(tvGiven, settings) : undefined;
    if (
      !listMoved &&
      !definition &&
      actions.length === runnerStart &&
      (tv === undefined || tv === draft.read('totalMatched')) &&
      (!image || !draft.read('_internalShouldLoad')) &&
      sameFields
    ) {
      return;
    }
    draft.moved = true;
    if (listMoved) draft.listMoved = true;

    // Only a change or definition that names them can move the status and the in-play flag.
    const touchesState = definition !== undefined || namesState;
    const status0 = touchesState ? (draft.read('status') as string | undefined) : undefined;
    const live0 = touchesState && !!(draft.read('inPlay') || draft.read('inplay'));
    if (!sameFields || givesUndefined) for (const key in change) if (!MARKET_CHANGE_KEYS.has(key)) draft.change(key, change[key]);
    // A definition repeats the market's fields, most of them unchanged: only those that moved are
    // put, so that the record's copy writes a few keys and keeps its template.
    if (definition) for (const key in definition) if (key !== 'runners') draft.change(key, definition[key]);

    if (touchesState) {
      const marketActions: EngineAction[] = [];
      const status = draft.read('status') as string | undefined;
      if (status !== status0 && status !== undefined && STATUS_ACTIONS[status]) {
        marketActions.push({ scope: 'market', type: STATUS_ACTIONS[status] as string, marketId, fromValue: status0, toValue: status });
      }
      if ((draft.read('inPlay') || draft.read('inplay')) && !live0) marketActions.push({ scope: 'market', type: 'market_became_live', marketId });
      if (marketActions.length) actions.splice(runnerStart, 0, ...marketActions);
    }

    const mustRecompute = carried && matchedMoved(draft.runners, ordersBefore as readonly ActiveOrders[]);
    if (!draft.idsHeld()) {
      draft.change('marketId', marketId);
      draft.change('id', marketId);
    }
    const balance = draft.read('marketBalance');
    if (mustRecompute || !balance) {
      draft.put('marketBalance', calculateMarketBalance({ runners: records(draft) }, { ...settings, hedge: true }));
    }
    if (tv !== undefined) draft.put('totalMatched', tv);
    if (image) draft.put('_internalShouldLoad', false);
  }

  function close(draft: MarketDraft): MarketState {
    const closed = closedRecord(draft);
    // The ids were read in list order, and a runner added went on the end of both.
    if (draft.ids !== null && closed.runners === draft.runners) noteRunnerIds(closed, draft.ids);
    return closed;
  }

  function closedRecord(draft: MarketDraft): MarketState {
    const list = records(draft);
    if (!draft.moved) return draft.base;
    if (draft.fields === null && draft.listMoved) return nextWithRunners(draft.base, list) as MarketState;
    // Records hold their keys as their own; `in` here met each new record layout as a new case.
    if (draft.listMoved || !Object.hasOwn(draft.base, 'runners')) draft.put('runners', draft.listMoved ? list : draft.base.runners);
    return nextMarketRecord(draft.base, draft.fields) as MarketState;
  }

  function update(
    market: MarketState,
    change: Change,
    settings: EngineSettings = {},
    watchers?: readonly Watcher[],
  ): MarketResult {
    const draft = new MarketDraft(market);
    const actions: EngineAction[] = [];
    apply(draft, change, settings, watchers, actions);
    return { original: market, updated: close(draft), actions };
  }

  function updateAll(market: MarketState, changes: readonly Change[], settings: EngineSettings = {}): MarketResult {
    const draft = new MarketDraft(market);
    const actions: EngineAction[] = [];
    for (const change of changes) apply(draft, change, settings, undefined, actions);
    return { original: market, updated: close(draft), actions };
  }

  return Object.freeze({
    create,
    update,
    updateAll,
    mapMarketOrders,
    calculateMarketBalance,
    calculateExposureAndTrade,
    calculateTrades,
  });
}
