export interface RetryOptions {
  readonly retries?: number;
  readonly delayMs?: number;
}

/** A chunk request can fail on a busy start-up; later attempts wait a little longer each. */
export async function retryImport<T>(importer: () => Promise<T>, { retries = 2, delayMs = 250 }: RetryOptions = {}): Promise<T> {
  for (let attempt = 1; ; attempt += 1) {
    try {
      return await importer();
    } catch (error) {
      if (attempt > retries) throw error;
      await new Promise((resolve) => setTimeout(resolve, delayMs * attempt));
    }
  }
}
