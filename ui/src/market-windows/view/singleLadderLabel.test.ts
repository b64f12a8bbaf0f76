import { describe, expect, it } from 'vitest';
import { parseSingleLadderLabel } from './singleLadderLabel';

describe('the single-runner ladder label', () => {
  it.each([
    ['1_234::::56', { marketId: '1.234', selectionId: '56' }],
    ['1_234:::marketView', null],
  ])('%s', (label, parsed) => expect(parseSingleLadderLabel(label)).toEqual(parsed));
});
