// The one way a page reads data from a command: loading, the data and the
// failure's own text, never a silently swallowed rejection.
import { useCallback, useEffect, useRef, useState, type DependencyList } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import { useFeedback } from '../feedback/FeedbackProvider';
import { useDataChanges } from './DataChanges';

export interface CommandView<T> {
  /** The last data that arrived; undefined before the first success. */
  data: T | undefined;
  /** The text of the last failure, cleared by the next success. */
  error: string | null;
  /** True until the first answer, success or failure. */
  loading: boolean;
  reload: () => Promise<void>;
}

/** The failure text of an envelope, or of a rejected call. */
export function failureText(answer: ApiResponse<unknown> | null, reason?: unknown): string {
  if (answer) return answer.error || 'Command failed';
  return errorText(reason);
}

/**
 * Runs `load` on mount, when `deps` change and after every change reported on
 * the page. A failure is notified with its own text and keeps the last data.
 * Answers that arrive after a newer load started are dropped.
 */
export function useCommand<T>(load: () => Promise<ApiResponse<T>>, deps: DependencyList): CommandView<T> {
  const { version } = useDataChanges();
  const { notify } = useFeedback();
  const [data, setData] = useState<T | undefined>(undefined);
  const [error, setError] = useState<string | null>(null);
  const [loading, setLoading] = useState(true);
  const latest = useRef(0);
  // The caller names what the load depends on, as with useEffect.
  const stableLoad = useCallback(load, deps);

  const reload = useCallback(async () => {
    const ticket = ++latest.current;
    let answer: ApiResponse<T> | null = null;
    let reason: unknown;
    try {
      answer = await stableLoad();
    } catch (caught) {
      reason = caught;
    }
    if (ticket !== latest.current) return;
    if (answer?.success) {
      setData(answer.data);
      setError(null);
    } else {
      const text = failureText(answer, reason);
      setError(text);
      notify('error', text);
    }
    setLoading(false);
  }, [stableLoad, notify]);

  useEffect(() => {
    void reload();
    return () => {
      latest.current += 1;
    };
  }, [reload, version]);

  return { data, error, loading, reload };
}

/** Reloads several loads together, for a page whose change touches them all. */
export const reloadAll = (...views: readonly Pick<CommandView<unknown>, 'reload'>[]) => async (): Promise<void> => {
  await Promise.all(views.map((view) => view.reload()));
};
