export const FIRST_CENTRE_DELAY_MS = 1000;
export const AUTO_CENTRE_EVERY_MS = 2000;
export const AUTO_CENTRE_IDLE_MS = 4000;
export const SCROLL_END_MS = 250;

export interface CentringState {
  centredOnce: boolean;
  recentrePending: boolean;
  lastInteractionAt: number;
}

export const newCentringState = (): CentringState => ({ centredOnce: false, recentrePending: false, lastInteractionAt: -Infinity });

export interface Centring {
  readonly state: CentringState;
  /** Centres now; false when the ladder has no height or no row. */
  centre(): boolean;
  /** Centres unless the pointer is inside a ladder that was centred before; then it waits for the pointer to leave. */
  polite(): boolean;
  /** A never-centred ladder centres once its runner has a price to centre on: it opens on the market's prices. */
  opened(hasCentrePrice: boolean): boolean;
  /** The pointer left or a drag ended: a waiting centring is carried out. */
  settle(): void;
  scrolled(): void;
  interacted(at: number): void;
  reset(): void;
}

export function createCentring(centreNow: () => boolean, pointerInside: () => boolean): Centring {
  const state = newCentringState();
  const centre = () => {
    const done = centreNow();
    if (done) {
      state.centredOnce = true;
      state.recentrePending = false;
    }
    return done;
  };
  return {
    state,
    centre,
    polite() {
      if (pointerInside() && state.centredOnce) {
        state.recentrePending = true;
        return false;
      }
      return centre();
    },
    opened(hasCentrePrice) {
      return !state.centredOnce && hasCentrePrice && centre();
    },
    settle() {
      if (state.recentrePending) centre();
    },
    scrolled() {
      state.centredOnce = true;
      state.recentrePending = false;
    },
    interacted(at) {
      state.lastInteractionAt = at;
    },
    reset() {
      state.centredOnce = false;
      state.recentrePending = false;
    },
  };
}

/** Whether the auto-centring tick centres now. */
export function autoCentreDue({ visible, pointerInside, hovered, now, lastInteractionAt }: {
  visible: boolean; pointerInside: boolean; hovered: boolean; now: number; lastInteractionAt: number;
}): boolean {
  return visible && !pointerInside && !hovered && now - lastInteractionAt >= AUTO_CENTRE_IDLE_MS;
}
