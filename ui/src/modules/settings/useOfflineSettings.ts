// The settings page's work on the device: the queue's count, the virtual
// files, syncing the queue and clearing everything. It reads the device's own
// storage, not a command, so it keeps its own reads instead of the shared load.
import { useCallback, useEffect, useState } from 'react';
import { errorText } from '../../api/invokeCommand';
import { offlineStore } from '../offline/OfflineStore';
import { offlineQueue } from '../offline/offlineQueue';
import { queueSync } from '../offline/queueSync';

export type SettingsMessage = { type: 'success' | 'error'; text: string } | null;

export const OFFLINE_MESSAGE = 'You are offline. Connect to the internet to use this feature.';

export function useOfflineSettings(isOnline: boolean) {
  const [message, setMessage] = useState<SettingsMessage>(null);
  // Null while the queue cannot be read: no count stands beside its failure.
  const [pending, setPending] = useState<number | null>(0);
  const [files, setFiles] = useState<string[]>([]);
  const [busy, setBusy] = useState(false);
  const [syncing, setSyncing] = useState(false);

  // A read that fails is said on the page: a count of 0 or an empty file list
  // would tell the user nothing waits or nothing is kept.
  const reload = useCallback(async () => {
    const [queue, stored] = await Promise.allSettled([offlineQueue.size(), offlineStore.listFiles()]);
    setPending(queue.status === 'fulfilled' ? queue.value : null);
    if (stored.status === 'fulfilled') setFiles(stored.value);
    const failed = [
      queue.status === 'rejected' ? `the offline queue (${errorText(queue.reason, 'unknown error')})` : '',
      stored.status === 'rejected' ? `the offline files (${errorText(stored.reason, 'unknown error')})` : '',
    ].filter(Boolean);
    if (failed.length > 0) setMessage({ type: 'error', text: `Could not read ${failed.join(' and ')}` });
  }, []);

  useEffect(() => {
    const unsubscribe = queueSync.onSyncStatusChange(setSyncing);
    void reload();
    return unsubscribe;
  }, [reload]);

  const syncNow = useCallback(async () => {
    if (!isOnline) {
      setMessage({ type: 'error', text: OFFLINE_MESSAGE });
      return;
    }
    setBusy(true);
    try {
      const result = await queueSync.sync();
      setMessage({ type: 'success', text: `Sync completed: ${result.success} succeeded, ${result.failed} failed` });
      await reload();
    } catch (error) {
      setMessage({ type: 'error', text: `Sync failed: ${errorText(error, 'unknown error')}` });
    } finally {
      setBusy(false);
    }
  }, [isOnline, reload]);

  const deleteFile = useCallback(
    async (name: string) => {
      await offlineStore.deleteFile(name);
      await reload();
    },
    [reload],
  );

  const clearAll = useCallback(async () => {
    setBusy(true);
    try {
      await offlineQueue.clear();
      for (const name of files) await offlineStore.deleteFile(name);
      setMessage({ type: 'success', text: 'Offline data cleared' });
      await reload();
    } catch (error) {
      setMessage({ type: 'error', text: `Failed to clear data: ${errorText(error, 'unknown error')}` });
    } finally {
      setBusy(false);
    }
  }, [files, reload]);

  return { message, setMessage, pending, files, busy, setBusy, syncing, reload, syncNow, deleteFile, clearAll };
}
