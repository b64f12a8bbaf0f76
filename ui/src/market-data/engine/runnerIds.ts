/**
 * A market's runners' selection ids in list order. The stream names a runner by a number: the
 * ids are kept as numbers beside their texts, so that a runner change finds its runner by
 * comparing numbers, where making the id's text and comparing texts was most of the lookup.
 */
export class RunnerIds {
  private constructor(
    private readonly texts: string[],
    /** Each text as the number whose text it is, or NaN, which no number finds. */
    private readonly numbers: number[],
  ) {}

  static of(texts: readonly string[]): RunnerIds {
    return new RunnerIds(texts.slice(), texts.map(numberOf));
  }

  /** Where the runner named by this selection id or stream id is, or -1. */
  indexOf(id: unknown): number {
    if (typeof id === 'number' && id === id) return this.numbers.indexOf(id);
    return this.texts.indexOf(String(id));
  }

  /** A copy, which `push` may extend. */
  copy(): RunnerIds {
    return new RunnerIds(this.texts.slice(), this.numbers.slice());
  }

  push(text: string) {
    this.texts.push(text);
    this.numbers.push(numberOf(text));
  }
}

function numberOf(text: string): number {
  const value = Number(text);
  return String(value) === text ? value : NaN;
}
