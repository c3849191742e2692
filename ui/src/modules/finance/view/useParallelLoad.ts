// A view that gathers several reads at once: runs `load` when its inputs
// change and after every change reported on the page, drops an answer that
// arrives after a newer load started, and logs each read that threw.
import { useCallback, useEffect, useRef, useState, type DependencyList } from 'react';
import { useDataChanges } from '../../../ui/data/DataChanges';

/** Every read settled; a rejected one is written to the console under `what`. */
export async function settleAll<T extends readonly unknown[]>(what: string, reads: { [K in keyof T]: Promise<T[K]> }) {
  const settled = await Promise.allSettled(reads);
  for (const read of settled) if (read.status === 'rejected') console.error(`${what}:`, read.reason);
  return settled as { [K in keyof T]: PromiseSettledResult<T[K]> };
}

/** `load` of null waits (a custom range not chosen yet) and keeps the data shown. */
export function useParallelLoad<T>(load: (() => Promise<T>) | null, initial: T, deps: DependencyList) {
  const { version } = useDataChanges();
  const [data, setData] = useState<T>(initial);
  const [loading, setLoading] = useState(true);
  const latest = useRef(0);
  // The caller names what the load depends on, as with useEffect.
  const stableLoad = useCallback(() => load?.(), deps);

  const reload = useCallback(async () => {
    const ticket = ++latest.current;
    setLoading(true);
    const next = await stableLoad();
    if (ticket !== latest.current) return;
    if (next !== undefined) setData(next);
    setLoading(false);
  }, [stableLoad]);

  useEffect(() => {
    void reload();
  }, [reload, version]);

  return { data, loading, reload };
}
