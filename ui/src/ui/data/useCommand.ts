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

/** The failure text of an envelope, or of a rejected call; `fallback` when it carries no text of its own. */
export function failureText(answer: ApiResponse<unknown> | null, reason?: unknown, fallback?: string): string {
  if (answer) return answer.error || fallback || 'Command failed';
  return errorText(reason, fallback);
}

/**
 * Whether a failure is the caller's access refused: a page's own read that
 * meets one keeps it in `error`, never in the shared notice, as a page makes
 * only the reads its user may make.
 */
export function isAccessRefusal(text: string): boolean {
  return text.startsWith('Access denied: ') || text === 'Only the organisation owner can perform this action';
}

export interface CommandLoadOptions {
  /**
   * Where a failure's text goes: the shared notification (the default), or
   * only `error`, for a page that shows it in place or a provider that keeps
   * its defaults while the page that edits the setting shows the failure.
   */
  shown?: 'notify' | 'inline';
}

/**
 * Runs `load` on mount, when `deps` change and after every change reported on
 * the page. A failure keeps the last data and gives its own text. Answers
 * that arrive after a newer load started are dropped. A `load` of null waits
 * (nothing to read yet, say no school chosen): no call, the data kept.
 */
export function useCommand<T>(
  load: (() => Promise<ApiResponse<T>>) | null,
  deps: DependencyList,
  options: CommandLoadOptions = {},
): CommandView<T> {
  const { version } = useDataChanges();
  const { notify } = useFeedback();
  const [data, setData] = useState<T | undefined>(undefined);
  const [error, setError] = useState<string | null>(null);
  const [loading, setLoading] = useState(true);
  const latest = useRef(0);
  // The caller names what the load depends on, as with useEffect.
  const stableLoad = useCallback(() => load?.() ?? null, deps);
  const notifies = options.shown !== 'inline';

  const reload = useCallback(async () => {
    const ticket = ++latest.current;
    let answer: ApiResponse<T> | null = null;
    let reason: unknown;
    let waiting = false;
    try {
      const call = stableLoad();
      waiting = call === null;
      answer = await call;
    } catch (caught) {
      reason = caught;
    }
    if (ticket !== latest.current) return;
    if (waiting) {
      // Nothing was asked, so nothing failed.
    } else if (answer?.success) {
      setData(answer.data);
      setError(null);
    } else {
      const text = failureText(answer, reason);
      setError(text);
      if (notifies && !isAccessRefusal(text)) notify('error', text);
    }
    setLoading(false);
  }, [stableLoad, notify, notifies]);

  useEffect(() => {
    void reload();
    return () => {
      latest.current += 1;
    };
  }, [reload, version]);

  return { data, error, loading, reload };
}

/** True when the read failed before any data came: its figures are unknown, never zero or empty. */
export function readFailed(view: Pick<CommandView<unknown>, 'data' | 'error'>): boolean {
  return view.data === undefined && view.error !== null;
}

/** The text of a read that failed before any data came, else null: what a page shows in place of its figures. */
export function readFailure(view: Pick<CommandView<unknown>, 'data' | 'error'>): string | null {
  return readFailed(view) ? view.error : null;
}
