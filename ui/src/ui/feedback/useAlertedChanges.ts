// The campus record pages' way with a change: a refused dialog save shows its
// text inside the dialog, beside its buttons (the dialog stays open); a
// refused row change shows it in the browser's alert box; the page's lists
// reload after a change that succeeded.
import { useCallback, useState } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import { alertOnFailure } from './alertOnFailure';

export function useAlertedChanges(reload: () => Promise<void>) {
  const [saving, setSaving] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  /** A dialog's save: the dialog reads "Saving…" meanwhile and closes only on success. */
  const save = async (change: () => Promise<ApiResponse<unknown>>, close: () => void) => {
    setSaving(true);
    setFailure(null);
    try {
      const answer = await change();
      if (answer.success) { close(); await reload(); } else setFailure(answer.error || 'Failed to save');
    } catch (reason) {
      setFailure(errorText(reason, 'Failed to save'));
    } finally {
      setSaving(false);
    }
  };

  /** A row's change, asked first when there is a question. */
  const act = (change: () => Promise<ApiResponse<unknown>>, question?: string) => {
    if (question !== undefined && !window.confirm(question)) return;
    void alertOnFailure(change()).then((done) => { if (done) void reload(); });
  };

  /** Forgets a shown refusal: call it when the dialog closes. */
  const dismissFailure = useCallback(() => setFailure(null), []);

  return { saving, failure, save, act, dismissFailure };
}
