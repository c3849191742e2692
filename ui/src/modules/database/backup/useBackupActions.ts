// The two actions of a backup card: save a ".oak" file of everything on the
// device, and restore one by merging. Their messages go to the page's own
// message area; the page's busy state covers both.
import { useCallback } from 'react';
import { errorText } from '../../../api/invokeCommand';
import { BACKUP_CANCELLED, createBackupFile, defaultBackupName, readBackupFile, restoreBackupFile, saveBackupFile } from './backupFile';
import { describeRestoreResult } from './restoreSummary';

export type BackupMessage = (severity: 'success' | 'error', text: string) => void;

export interface BackupActionsOptions {
  report: BackupMessage;
  setBusy: (busy: boolean) => void;
  /** Called after a restore succeeded, to reload what the page shows of the device. */
  onRestored?: () => void | Promise<void>;
}

const countOf = (value: unknown) => (typeof value === 'object' && value !== null ? Object.keys(value).length : 0);

export function useBackupActions({ report, setBusy, onRestored }: BackupActionsOptions) {
  const backup = useCallback(async () => {
    setBusy(true);
    try {
      const file = await createBackupFile();
      const saved = await saveBackupFile(file, defaultBackupName());
      const contents = `${countOf(file.server.files)} database file(s), ${countOf(file.client.localStorage)} browser store key(s)`;
      report('success', `${saved.usedSavePicker ? 'Backup saved to' : 'Backup downloaded as'} ${saved.savedAs} — ${contents}`);
    } catch (error) {
      const text = errorText(error, 'unknown error');
      if (text !== BACKUP_CANCELLED) report('error', `Backup failed: ${text}`);
    } finally {
      setBusy(false);
    }
  }, [report, setBusy]);

  const restore = useCallback(async (file: File) => {
    setBusy(true);
    try {
      const result = await restoreBackupFile(await readBackupFile(file));
      report('success', `Restore complete (existing data kept): ${describeRestoreResult(result)}`);
      await onRestored?.();
    } catch (error) {
      report('error', `Restore failed: ${errorText(error, 'unknown error')}`);
    } finally {
      setBusy(false);
    }
  }, [report, setBusy, onRestored]);

  return { backup, restore };
}
