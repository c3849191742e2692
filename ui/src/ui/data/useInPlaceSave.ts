// A save whose outcome stands beside the button that started it, for forms
// that live on the page rather than in a dialog: the success text, or the
// refusal's own text (else "Failed to save"). A success reports the change,
// so the page's loads read the stored values again.
import { useState } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import { useDataChanges } from './DataChanges';

export interface SaveMessage {
  severity: 'success' | 'error';
  text: string;
}

export function useInPlaceSave() {
  const { reportChange } = useDataChanges();
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState<SaveMessage | null>(null);

  /** Runs `write`; true when it succeeded. */
  const save = async (write: () => Promise<ApiResponse<unknown>>, success: string): Promise<boolean> => {
    setSaving(true);
    setMessage(null);
    let answer: ApiResponse<unknown> | null = null;
    let failure = '';
    try {
      answer = await write();
    } catch (reason) {
      failure = errorText(reason, 'Failed to save');
    } finally {
      setSaving(false);
    }
    if (answer?.success) {
      setMessage({ severity: 'success', text: success });
      reportChange();
      return true;
    }
    setMessage({ severity: 'error', text: failure || answer?.error || 'Failed to save' });
    return false;
  };

  return { save, saving, message };
}
