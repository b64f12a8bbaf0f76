export interface HeapSample {
  readonly usedBytes: number;
  readonly totalBytes: number;
  readonly limitBytes: number;
}

export interface HeapMonitorOptions {
  readonly label: string;
  readonly log: (event: string, detail: string) => void;
  readonly read?: () => HeapSample | undefined;
  readonly now?: () => number;
  readonly intervalMs?: number;
  readonly stepMB?: number;
}

const MB = 1048576;

interface PageMemory {
  usedJSHeapSize?: number;
  totalJSHeapSize?: number;
  jsHeapSizeLimit?: number;
}

function readPageHeap(): HeapSample | undefined {
  const memory = (performance as { memory?: PageMemory }).memory;
  if (!memory?.usedJSHeapSize) return undefined;
  return {
    usedBytes: memory.usedJSHeapSize,
    totalBytes: memory.totalJSHeapSize ?? 0,
    limitBytes: memory.jsHeapSizeLimit ?? 0,
  };
}

/** Logs "heap-high" each time the used heap climbs into a new step; answers the stop function. */
export function installHeapMonitor({
  label, log, read = readPageHeap, now = Date.now, intervalMs = 30000, stepMB = 256,
}: HeapMonitorOptions): () => void {
  let loggedStep = 0;
  let previous: { usedMB: number; at: number } | null = null;

  const tick = () => {
    const sample = read();
    if (!sample) return;
    const at = now();
    const usedMB = Math.round(sample.usedBytes / MB);
    const perMin = previous && at > previous.at ? Math.round(((usedMB - previous.usedMB) * 60000) / (at - previous.at)) : 0;
    previous = { usedMB, at };
    const step = usedMB > 0 && stepMB > 0 ? Math.floor(usedMB / stepMB) : 0;
    if (step >= 1 && step > loggedStep) {
      loggedStep = step;
      const detail =
        `win=${label} usedMB=${usedMB} totalMB=${Math.round(sample.totalBytes / MB)}` +
        ` limitMB=${Math.round(sample.limitBytes / MB)} perMin=${perMin} dom=${document.getElementsByTagName('*').length}`;
      log('heap-high', detail);
    } else if (step <= loggedStep - 2) {
      // Shrunk by two steps or more: climbing back up is worth a line again.
      loggedStep = step;
    }
  };

  const timer = setInterval(() => {
    try {
      tick();
    } catch {
      // One bad sample must not stop the watch.
    }
  }, intervalMs);
  return () => clearInterval(timer);
}
