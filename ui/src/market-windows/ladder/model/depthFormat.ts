import { createLocationService } from '../../../palette';

const numbers = createLocationService();
const TEXTS_KEPT = 1024;

/** How a depth amount is written: short without decimals, or compact. Amounts repeat from paint to
 * paint, so each formatter keeps the texts it wrote (starting afresh past 1024). */
export function depthFormatter(shortenNumbers: boolean): (amount: number) => string {
  const format = shortenNumbers ? (amount: number) => numbers.formatNumberOverwrite(amount, 0) : (amount: number) => numbers.formatNumber(amount);
  const texts = new Map<number, string>();
  return (amount) => {
    let text = texts.get(amount);
    if (text === undefined) {
      if (texts.size >= TEXTS_KEPT) texts.clear();
      text = format(amount);
      texts.set(amount, text);
    }
    return text;
  };
}
