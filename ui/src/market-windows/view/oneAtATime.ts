/** Runs the tasks given to it one after another, each once the one before has settled. */
export function oneAtATime() {
  let last: Promise<unknown> = Promise.resolve();
  return <T>(task: () => Promise<T>): Promise<T> => {
    const run = last.then(task);
    last = run.catch(() => undefined);
    return run;
  };
}

export type OneAtATime = ReturnType<typeof oneAtATime>;
