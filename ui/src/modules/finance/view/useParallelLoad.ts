// A view that gathers several reads at once, on the shared load: each read
// that fails leaves its own part empty, so the gathered load always succeeds,
// and each read that threw is logged.
import type { DependencyList } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import type { Period } from '../records';

/** Every read settled; a rejected one is written to the console under `what`. */
export async function settleAll<T extends readonly unknown[]>(what: string, reads: { [K in keyof T]: Promise<T[K]> }) {
  const settled = await Promise.allSettled(reads);
  for (const read of settled) if (read.status === 'rejected') console.error(`${what}:`, read.reason);
  return settled as { [K in keyof T]: PromiseSettledResult<T[K]> };
}

/** `load` of null waits (a custom range not chosen yet) and keeps the data shown. */
export function useParallelLoad<T>(load: (() => Promise<T>) | null, initial: T, deps: DependencyList) {
  const view = useCommand(load && (async () => ({ success: true, data: await load() })), deps);
  return { data: view.data ?? initial, loading: view.loading, reload: view.reload };
}

/**
 * A gathered load over a period, read again when the period's bounds change
 * (a period made anew with the same bounds reads nothing); none while there
 * is no period.
 */
export function usePeriodLoad<T>(period: Period | null, load: (period: Period) => Promise<T>, initial: T, deps: DependencyList) {
  const start = period?.start.getTime();
  const end = period?.end.getTime();
  const bounded = start === undefined || end === undefined ? null : () => load({ start: new Date(start), end: new Date(end) });
  return useParallelLoad(bounded, initial, [...deps, start, end]);
}
