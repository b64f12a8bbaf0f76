import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '../app/testing';
import { Button } from './Button';
import { PnlChip } from './Chip';

afterEach(cleanup);

const Icon = ({ size }: { size?: number }) => <svg data-size={size} />;

describe('kit', () => {
  it.each([
    ['icon and label, no children', <Button icon={Icon} label="Close" />, 'qx-btn qx-btn--icon', 'Close'],
    ['icon with children', <Button icon={Icon} label="Close">Close</Button>, 'qx-btn', null],
    ['tone and size', <Button tone="warn" size="lg">Go</Button>, 'qx-btn qx-btn--lg qx-btn--on-warn', null],
  ])('Button with %s', async (_case, node, className, accessibleName) => {
    const button = (await render(node)).querySelector('button');
    expect(button?.className).toBe(className);
    expect(button?.getAttribute('aria-label')).toBe(accessibleName);
    expect(button?.getAttribute('type')).toBe('button');
  });

  it('sets aria-pressed only when active is given', async () => {
    const container = await render(<><Button active={false}>a</Button><Button>b</Button></>);
    const [first, second] = container.querySelectorAll('button');
    expect(first?.getAttribute('aria-pressed')).toBe('false');
    expect(second?.hasAttribute('aria-pressed')).toBe(false);
  });

  it.each([
    ['abc', undefined, '0.00', 'qx-chip'],
    [2.5, undefined, '2.50', 'qx-chip qx-chip--pos'],
    [-1, (v: number) => `£${v}`, '£-1', 'qx-chip qx-chip--neg'],
    [3, () => { throw new Error('x'); }, '3.00', 'qx-chip qx-chip--pos'],
    [3, () => '', '3.00', 'qx-chip qx-chip--pos'],
  ])('PnlChip of %j', async (value, format, text, className) => {
    const chip = (await render(<PnlChip value={value} format={format} />)).querySelector('span');
    expect(chip?.textContent).toBe(text);
    expect(chip?.className).toBe(className);
  });
});
