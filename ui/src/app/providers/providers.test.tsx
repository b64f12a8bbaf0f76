import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, render } from '../testing';
import { useAppProperties } from './AppProperties';
import { useMainWindow } from './MainWindow';
import { useServices } from './Services';
import { windowIdentity } from './windowIdentity';

afterEach(cleanup);

describe('providers', () => {
  it.each([
    ['useMainWindow', useMainWindow, 'useMainWindow must be used within a MainWindowProvider'],
    ['useAppProperties', useAppProperties, 'useAppProperties must be used within a AppPropertiesProvider'],
    ['useServices', useServices, 'useServices must be used within a ServicesProvider'],
  ])('%s throws outside its provider', async (_name, hook, text) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    function Probe() {
      hook();
      return null;
    }
    await expect(render(<Probe />)).rejects.toThrow(text);
  });

  it.each([
    ['main', [true, false, false, false, false]],
    ['1_2:::marketView', [false, true, false, false, false]],
    ['1_2:::marketCharts', [false, false, true, false, false]],
    ['1_2:::matrix', [false, false, false, true, false]],
    ['1_2::::marketView', [false, false, false, false, false]],
    ['1_2::::56', [false, false, false, false, true]],
    ['x::::56', [false, false, false, false, false]],
  ])('window identity of %s', (label, flags) => {
    const id = windowIdentity(label);
    expect([id.isMainWindow, id.isMarketUndockWindow, id.isMarketChartsWindow, id.isMatrixWindow, id.isSingleLadderWindow]).toEqual(flags);
  });
});
