// The campus record pages' way with a change: a refused change's text in the
// browser's alert box, and the page's lists reloaded after one that succeeded.
import { useState } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { alertOnFailure } from './alertOnFailure';

export function useAlertedChanges(reload: () => Promise<void>) {
  const [saving, setSaving] = useState(false);

  /** A dialog's save: the dialog reads "Saving…" meanwhile and closes only on success. */
  const save = async (change: () => Promise<ApiResponse<unknown>>, close: () => void) => {
    setSaving(true);
    try {
      if (await alertOnFailure(change())) { close(); await reload(); }
    } finally {
      setSaving(false);
    }
  };

  /** A row's change, asked first when there is a question. */
  const act = (change: () => Promise<ApiResponse<unknown>>, question?: string) => {
    if (question !== undefined && !window.confirm(question)) return;
    void alertOnFailure(change()).then((done) => { if (done) void reload(); });
  };

  return { saving, save, act };
}
