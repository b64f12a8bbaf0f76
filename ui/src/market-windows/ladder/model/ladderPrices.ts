import { createTicks } from '../../../market-data';

const ascending: readonly number[] = Object.freeze(createTicks().create());
const descending: readonly number[] = Object.freeze([...ascending].reverse());

/** The 350 exchange prices in ladder order: 1000 first unless the values are inverted. */
export const ladderPrices = (inverted: boolean): readonly number[] => (inverted ? ascending : descending);

export const LADDER_ROW_COUNT = ascending.length;
