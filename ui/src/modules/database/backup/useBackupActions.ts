// The two actions of a backup card: save a ".oak" file of the school, sealed
// with a passphrase the owner types, and restore one by merging (asking for
// the passphrase when the file holds sealed accounts). A restore first asks
// the native side what it would do, and one that brings records back on the
// school's devices waits for the owner to confirm them. Their messages go to
// the page's own message area; the page's busy state covers both. The page
// draws the passphrase dialog from `passphrase` and the confirmation from
// `preview`.
import { useCallback, useState } from 'react';
import { errorText } from '../../../api/invokeCommand';
import {
  BACKUP_CANCELLED, createBackupFile, defaultBackupName, needsPassphrase, readBackupFile, restoreBackupFile, saveBackupFile,
  type BackupFile,
} from './backupFile';
import type { BackupPassphraseDialogProps } from './BackupPassphraseDialog';
import { describeRestoreResult } from './restoreSummary';
import { previewBackupRestore, revivedCollections, type RevivedCollection } from './restorePreview';
import type { RestorePreviewDialogProps } from './RestorePreviewDialog';

export type BackupMessage = (severity: 'success' | 'error', text: string) => void;

export interface BackupActionsOptions {
  report: BackupMessage;
  setBusy: (busy: boolean) => void;
  /** Called after a restore succeeded, to reload what the page shows of the device. */
  onRestored?: () => void | Promise<void>;
  /** A failed restore is kept as `restoreFailure` for the page to show beside its button, not reported. */
  failureBesideButton?: boolean;
}

const countOf = (value: unknown) => (typeof value === 'object' && value !== null ? Object.keys(value).length : 0);

/** What the dialog is asked for: a new backup's passphrase, or the one of a backup about to be restored. */
type Asking = { mode: 'backup' } | { mode: 'restore'; backup: BackupFile } | null;
/** A restore waiting for the owner to confirm what it brings back. */
type Confirming = { backup: BackupFile; passphrase: string | null; revived: RevivedCollection[] } | null;

export function useBackupActions({ report, setBusy, onRestored, failureBesideButton = false }: BackupActionsOptions) {
  const [asking, setAsking] = useState<Asking>(null);
  const [confirming, setConfirming] = useState<Confirming>(null);
  const [restoreFailure, setRestoreFailure] = useState<string | null>(null);
  const restoreFailed = useCallback((text: string) => {
    if (failureBesideButton) setRestoreFailure(text);
    else report('error', text);
  }, [failureBesideButton, report]);

  const runBackup = useCallback(async (passphrase: string) => {
    setBusy(true);
    try {
      const file = await createBackupFile(passphrase);
      const saved = await saveBackupFile(file, defaultBackupName());
      const accounts = file.server.accounts?.count ?? 0;
      const contents = `${countOf(file.server.files)} database file(s), ${accounts} sealed account(s), ${countOf(file.client.localStorage)} browser store key(s)`;
      report('success', `${saved.usedSavePicker ? 'Backup saved to' : 'Backup downloaded as'} ${saved.savedAs} — ${contents}`);
    } catch (error) {
      const text = errorText(error, 'unknown error');
      if (text !== BACKUP_CANCELLED) report('error', `Backup failed: ${text}`);
    } finally {
      setBusy(false);
    }
  }, [report, setBusy]);

  const finishRestore = useCallback(async (backup: BackupFile, passphrase: string | null) => {
    setBusy(true);
    try {
      const result = await restoreBackupFile(backup, passphrase);
      report('success', `Restore complete (existing data kept): ${describeRestoreResult(result)}`);
      await onRestored?.();
    } catch (error) {
      restoreFailed(`Restore failed: ${errorText(error, 'unknown error')}`);
    } finally {
      setBusy(false);
    }
  }, [report, setBusy, onRestored, restoreFailed]);

  const runRestore = useCallback(async (backup: BackupFile, passphrase: string | null) => {
    setBusy(true);
    setRestoreFailure(null);
    let revived: RevivedCollection[];
    try {
      revived = revivedCollections(backup, (await previewBackupRestore(backup, passphrase)).revived);
    } catch (error) {
      restoreFailed(`Restore failed: ${errorText(error, 'unknown error')}`);
      setBusy(false);
      return;
    }
    if (revived.length > 0) {
      setConfirming({ backup, passphrase, revived });
      setBusy(false);
      return;
    }
    await finishRestore(backup, passphrase);
  }, [setBusy, restoreFailed, finishRestore]);

  const backup = useCallback(() => setAsking({ mode: 'backup' }), []);

  const restore = useCallback(async (file: File) => {
    let chosen: BackupFile;
    try {
      chosen = await readBackupFile(file);
    } catch (error) {
      restoreFailed(`Restore failed: ${errorText(error, 'unknown error')}`);
      return;
    }
    if (needsPassphrase(chosen)) setAsking({ mode: 'restore', backup: chosen });
    else await runRestore(chosen, null);
  }, [restoreFailed, runRestore]);

  const passphrase: BackupPassphraseDialogProps = {
    mode: asking?.mode ?? null,
    onCancel: () => setAsking(null),
    onConfirm: (typed) => {
      const request = asking;
      setAsking(null);
      if (request?.mode === 'backup') void runBackup(typed);
      else if (request?.mode === 'restore') void runRestore(request.backup, typed);
    },
  };

  const preview: RestorePreviewDialogProps = {
    revived: confirming?.revived ?? null,
    onCancel: () => setConfirming(null),
    onConfirm: () => {
      const request = confirming;
      setConfirming(null);
      if (request) void finishRestore(request.backup, request.passphrase);
    },
  };

  return { backup, restore, passphrase, preview, restoreFailure };
}
