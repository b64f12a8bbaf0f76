import { STORAGE_REQUEST_EVENT, STORAGE_UPDATE_EVENT } from './keys';
import { acceptedUpdate, requestedKey } from './mirrorTrust';
import { sendMirrorUpdateTo } from './mirrorSend';
import type { PageContext } from './pageContext';
import { fromStoredText, toStoredText } from './storedText';

const TAG = '[crossWindowStorage]';

function applyUpdate(page: PageContext, payload: unknown, source: string | null): void {
  const update = acceptedUpdate(payload, source, page.env.ownLabel());
  if (!update) return;
  try {
    if (update.value === null) {
      page.env.local().removeItem(update.key);
      return;
    }
    const text = toStoredText(update.value);
    if (text !== null) page.env.local().setItem(update.key, text);
  } catch (error) {
    console.warn(`${TAG} mirror write failed`, update.key, error);
  }
}

function answerRequest(page: PageContext, payload: unknown, source: string | null): void {
  const { env } = page;
  const key = requestedKey(payload, source, env.ownLabel());
  if (key === null || source === null) return;
  let text: string | null;
  try {
    text = env.local().getItem(key);
  } catch {
    return;
  }
  if (text === null) return;
  void sendMirrorUpdateTo(page, source, key, { key, value: fromStoredText(text), sourceWindow: env.ownLabel() });
}

/** The page's generic mirror: takes the other windows' writes and answers their requests. */
export async function installCrossWindowStorageMirror(page: PageContext): Promise<void> {
  if (page.mirrorInstalled) return;
  page.mirrorInstalled = true;
  await page.env
    .listen(STORAGE_UPDATE_EVENT, (payload, source) => applyUpdate(page, payload, source))
    .catch((error: unknown) => console.warn(`${TAG} mirror listen() failed`, error));
  await page.env
    .listen(STORAGE_REQUEST_EVENT, (payload, source) => answerRequest(page, payload, source))
    .catch((error: unknown) => console.warn(`${TAG} request listen() failed`, error));
}
