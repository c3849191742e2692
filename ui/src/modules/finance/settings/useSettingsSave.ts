// One save of the finance settings with its own message beside the section:
// the success text, or the command's failure text, else "Failed to save".
import { useState } from 'react';
import { errorText } from '../../../api/invokeCommand';
import type { ApiResponse } from '../../../api/envelope';
import { useDataChanges } from '../../../ui/data/DataChanges';
import { updateFinanceSettings } from '../api';

export interface SaveMessage {
  severity: 'success' | 'error';
  text: string;
}

export function useSettingsSave(orgId: string) {
  const { reportChange } = useDataChanges();
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState<SaveMessage | null>(null);

  /** Sends only the given keys; the stored document keeps every other one. */
  const save = async (settings: Record<string, unknown>, success: string): Promise<boolean> => {
    setSaving(true);
    setMessage(null);
    let answer: ApiResponse | null = null;
    let failure = '';
    try {
      answer = await updateFinanceSettings(orgId, settings);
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
