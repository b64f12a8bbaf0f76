/** The ids a registration sends: trimmed, empty ones dropped, each once, in text order. */
export function cleanMarketIds(ids: readonly string[]): string[] {
  const kept = new Set<string>();
  for (const id of ids) {
    const trimmed = String(id).trim();
    if (trimmed) kept.add(trimmed);
  }
  return [...kept].sort();
}

/** What a registration depends on; the same key twice needs no second registration. */
export function registrationKey(appKey: string, streamUrl: string, token: string, ids: readonly string[]): string {
  const idText = cleanMarketIds(ids).map((id) => `"${id}"`).join(',');
  return `${appKey}|${streamUrl}|${token}|${idText === '' ? '""' : idText}`;
}

export interface RegistrationSession {
  readonly appKey: string;
  readonly streamUrl: string;
  readonly streamPort: string;
  readonly ssoid: string;
}

export const registrationArgs = (windowLabel: string, marketIds: readonly string[], session: RegistrationSession) => ({
  windowLabel,
  marketIds: cleanMarketIds(marketIds),
  appKey: session.appKey,
  ssoid: session.ssoid,
  streamUrl: session.streamUrl,
  streamPort: session.streamPort,
  shouldPrint: false,
  shouldLogToFile: false,
});
