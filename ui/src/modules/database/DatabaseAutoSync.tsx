// For the organisation owner: a silent full synchronisation at start and after
// every reconnection, when the organisation keeps a hybrid store. Every failure
// (not signed in, local mode, a run already under way) ends the attempt quietly.
// Runs started by the start and the reconnection, not a page's load, so they
// stay outside the shared load and its notification.
import { useEffect, useRef } from 'react';
import { useOnlineStatus } from '../connectivity/useOnlineStatus';
import { getDatabaseSettings, getSyncStatus, syncNow } from './api';

export function DatabaseAutoSync() {
  const { isOnline } = useOnlineStatus();
  const startupAttempted = useRef(false);
  const reconnectPending = useRef(false);

  useEffect(() => {
    if (startupAttempted.current) return;
    startupAttempted.current = true;
    void (async () => {
      try {
        const answer = await getDatabaseSettings();
        const data = answer?.success ? answer.data : undefined;
        if (!data || typeof data !== 'object') return;
        if (data.mode !== 'hybrid' || data.syncOnStartup !== true || data.autoSync !== true || !navigator.onLine) return;
        await syncNow();
      } catch {
        // Silent by design: the native side records failed runs.
      }
    })();
  }, []);

  useEffect(() => {
    if (!isOnline) {
      reconnectPending.current = true;
      return;
    }
    if (!reconnectPending.current) return;
    // Forgotten now, not after the run: a loss during the run is a new one.
    reconnectPending.current = false;
    void (async () => {
      try {
        const answer = await getDatabaseSettings();
        const data = answer?.success ? answer.data : undefined;
        if (!data || data.mode !== 'hybrid' || data.autoSync !== true) return;
        await syncNow();
        await getSyncStatus(true);
      } catch {
        // Silent; the next reconnection tries again.
      }
    })();
  }, [isOnline]);

  return null;
}
