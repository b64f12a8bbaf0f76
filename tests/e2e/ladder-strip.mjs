// Starts a test build signed in to the fake exchange through the test hooks, with the given
// settings, and shows one market's ladders on the strip route, for the ladder trading suites.
import { acceptTerms } from './terms.mjs';
import { startKelvarin } from './webdriver.mjs';

export async function startOnLadderStrip(fake, { appKey, token, marketId, settings, ladders }) {
  const site = `https://127.0.0.1:${fake.ready.httpsPort}`;
  process.env.KELVARIN_TEST_EXCHANGE_HTTPS_PORT = String(fake.ready.httpsPort);
  process.env.KELVARIN_TEST_CA_FILE = fake.ready.caFile;
  const session = await startKelvarin(process.env.KELVARIN_EXE);
  await session.waitFor(`return window.__KELVARIN_TEST__ && window.__KELVARIN_TEST__.session !== undefined && window.__KELVARIN_TEST__.settings !== undefined;`);
  await acceptTerms(session);
  for (const [path, value] of Object.entries(settings)) {
    await session.execute(`window.__KELVARIN_TEST__.settings.updateSettings(arguments[0], arguments[1]);`, [path, value]);
  }
  const row = await session.execute(
    `return { ...window.__KELVARIN_TEST__.session.loopbackJurisdiction('${site}', { appKey: '${appKey}' }), streamPort: '${fake.ready.streamPort}' };`,
  );
  await session.execute(
    `window.__KELVARIN_TEST__.session.updateCoreState({ exchangeToken: '${token}', vendorClientId: 'e2e-vendor', appKey: '${appKey}', exchange: arguments[0] });`,
    [row],
  );
  await session.waitFor(`return window.__KELVARIN_TEST__.session.core().isLoggedIn;`);
  await session.waitFor(`const o = window.__KELVARIN_TEST__.orders; return !!(o && o.betService());`);
  await session.execute(`window.__KELVARIN_TEST__.marketData.openEmpty('${marketId}');`);
  await session.execute(`location.hash = '#/ladder-strip';`);
  await session.waitFor(`return document.querySelectorAll('[data-testid^="ladder-trading-"]').length === ${ladders};`, { timeoutMs: 60000 });
  return session;
}
