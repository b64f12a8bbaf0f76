import { createLocationService } from '../../../palette';

const numbers = createLocationService();

/** How a depth amount is written: short without decimals, or compact. */
export const depthFormatter = (shortenNumbers: boolean): ((amount: number) => string) =>
  shortenNumbers ? (amount) => numbers.formatNumberOverwrite(amount, 0) : (amount) => numbers.formatNumber(amount);
