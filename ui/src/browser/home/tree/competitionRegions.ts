// Competition regions by sport, for the whole run: one request per sport, a failure remembered as empty.
const regions = new Map<string, ReadonlyMap<string, string>>();
const inFlight = new Map<string, Promise<ReadonlyMap<string, string>>>();

export interface RegionRequests {
  getSportCompetitions(args: { sportId: string }): Promise<unknown>;
}

export const cachedRegions = (sportId: string): ReadonlyMap<string, string> | undefined => regions.get(sportId);

export function loadRegions(sportId: string, requests: RegionRequests): Promise<ReadonlyMap<string, string>> {
  const done = regions.get(sportId);
  if (done) return Promise.resolve(done);
  const running = inFlight.get(sportId);
  if (running) return running;
  const request = requests
    .getSportCompetitions({ sportId })
    .then((answer) => {
      const list = Array.isArray(answer) ? (answer as { id?: unknown; region?: unknown }[]) : [];
      return new Map(list.filter((entry) => entry.id !== undefined).map((entry) => [String(entry.id), String(entry.region ?? '')]));
    })
    .catch(() => new Map<string, string>())
    .then((found) => {
      regions.set(sportId, found);
      inFlight.delete(sportId);
      return found;
    });
  inFlight.set(sportId, request);
  return request;
}
