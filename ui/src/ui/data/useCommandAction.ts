// The one way a page changes data through a command. A success reports the
// change (so the page's loads refresh) and may confirm it in the shared
// notification; a failure's text goes beside the form that caused it
// (`shown: 'inline'`) or into the shared notification (`shown: 'notify'`).
import { useCallback, useState } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { useFeedback } from '../feedback/FeedbackProvider';
import { useDataChanges } from './DataChanges';
import { failureText } from './useCommand';

export interface CommandActionOptions<T> {
  shown: 'inline' | 'notify';
  /** The confirmation shown on success; none when left out. */
  success?: string | ((data: T | undefined) => string);
  /** The failure's text when the refusal or rejection carries none of its own. */
  failed?: string;
}

export interface CommandAction<Args extends unknown[], T> {
  /** Answers the envelope; a rejected call answers a failed one with its text. */
  run: (...args: Args) => Promise<ApiResponse<T>>;
  pending: boolean;
  /** The inline failure text, when `shown` is 'inline'. */
  error: string | null;
  clearError: () => void;
}

export function useCommandAction<Args extends unknown[], T>(
  action: (...args: Args) => Promise<ApiResponse<T>>,
  options: CommandActionOptions<T>,
): CommandAction<Args, T> {
  const { notify } = useFeedback();
  const { reportChange } = useDataChanges();
  const [pending, setPending] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const { shown, success, failed } = options;

  const run = useCallback(
    async (...args: Args): Promise<ApiResponse<T>> => {
      setPending(true);
      setError(null);
      let answer: ApiResponse<T>;
      try {
        const raw = await action(...args);
        answer = raw?.success ? raw : { success: false, error: failureText(raw ?? null, undefined, failed) };
      } catch (reason) {
        answer = { success: false, error: failureText(null, reason, failed) };
      } finally {
        setPending(false);
      }
      if (answer.success) {
        reportChange();
        if (success) notify('success', typeof success === 'function' ? success(answer.data) : success);
      } else if (shown === 'inline') {
        setError(answer.error ?? 'Command failed');
      } else {
        notify('error', answer.error ?? 'Command failed');
      }
      return answer;
    },
    [action, notify, reportChange, shown, success, failed],
  );

  return { run, pending, error, clearError: useCallback(() => setError(null), []) };
}
