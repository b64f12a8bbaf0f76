/** How far the agreement has been scrolled, in whole percent below 100 until it is read. */
export interface ReadingState {
  readonly read: boolean;
  readonly percent: number;
}

export const READ_SLACK_PX = 8;

export interface ScrollBox {
  readonly scrollTop: number;
  readonly scrollHeight: number;
  readonly clientHeight: number;
}

/**
 * The next reading state: once read it stays read, and the percentage never goes down. An
 * unchanged reading is the same object, so the dialog does not render the agreement again.
 */
export function nextReadingState(previous: ReadingState, box: ScrollBox): ReadingState {
  if (previous.read) return previous;
  const scrollable = box.scrollHeight - box.clientHeight;
  if (scrollable - box.scrollTop <= READ_SLACK_PX) return { read: true, percent: 100 };
  const percent = Math.max(previous.percent, Math.min(99, Math.round((box.scrollTop / scrollable) * 100)));
  return percent === previous.percent ? previous : { read: false, percent };
}

export const UNREAD: ReadingState = Object.freeze({ read: false, percent: 0 });
