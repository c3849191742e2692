// A view that gathers several reads at once, on the shared load: each read
// that fails leaves its own part empty and its text is shown, so the parts
// that did read still show and a failure never passes for an empty list.
import { useEffect, type DependencyList } from 'react';
import type { ApiResponse } from '../../../api/envelope';
import { failureText, isAccessRefusal, useCommand, type CommandLoadOptions } from '../../../ui/data/useCommand';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import type { Period } from '../records';

/** A gathered load: the view's data and the texts of the reads that failed. */
export interface Gathered<T> {
  data: T;
  failures: string[];
}

/** Every read settled, each with its own outcome. */
export function settleAll<T extends readonly unknown[]>(reads: { [K in keyof T]: Promise<T[K]> }) {
  return Promise.allSettled(reads) as Promise<{ [K in keyof T]: PromiseSettledResult<T[K]> }>;
}

/** The texts of the failed reads, each once: a rejected call's, a failed answer's own. */
export function failuresOf(reads: readonly PromiseSettledResult<ApiResponse<unknown>>[]): string[] {
  const texts = reads.flatMap((read) => {
    if (read.status === 'rejected') return [failureText(null, read.reason)];
    return read.value.success ? [] : [failureText(read.value)];
  });
  return [...new Set(texts)];
}

/**
 * `load` of null waits (a custom range not chosen yet) and keeps the data
 * shown. The failed reads' texts are notified, but for a refused access and
 * for a view that shows them in place (`shown: 'inline'`); `failures` holds them all.
 */
export function useParallelLoad<T>(load: (() => Promise<Gathered<T>>) | null, initial: T, deps: DependencyList, options: CommandLoadOptions = {}) {
  const { notify } = useFeedback();
  const view = useCommand(load && (async () => ({ success: true, data: await load() })), deps);
  const gathered = view.data;
  const notifies = options.shown !== 'inline';
  useEffect(() => {
    const told = notifies ? (gathered?.failures ?? []).filter((text) => !isAccessRefusal(text)) : [];
    if (told.length > 0) notify('error', told.join(' · '));
  }, [gathered, notify, notifies]);
  return { data: gathered?.data ?? initial, failures: gathered?.failures ?? [], loading: view.loading, reload: view.reload };
}

/**
 * A gathered load over a period, read again when the period's bounds change
 * (a period made anew with the same bounds reads nothing); none while there
 * is no period.
 */
export function usePeriodLoad<T>(period: Period | null, load: (period: Period) => Promise<Gathered<T>>, initial: T, deps: DependencyList, options: CommandLoadOptions = {}) {
  const start = period?.start.getTime();
  const end = period?.end.getTime();
  const bounded = start === undefined || end === undefined ? null : () => load({ start: new Date(start), end: new Date(end) });
  return useParallelLoad(bounded, initial, [...deps, start, end], options);
}
