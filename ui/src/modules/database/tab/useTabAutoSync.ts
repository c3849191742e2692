// The database tab's own automatic runs, following the form as it stands
// (saved or not): a full run after the connection returns, and one on a timer
// while background sync is on. Refusals (a run already under way) are expected
// and stay quiet; the native side logs every failed run.
import { useEffect } from 'react';
import { useDataChanges } from '../../../ui/data/DataChanges';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { NETWORK_ONLINE_EVENT } from '../../connectivity/useOnlineStatus';
import { syncNow } from '../api';
import { autoSyncApplies, autoSyncPeriodMs, type DatabaseSettingsForm } from './settingsForm';

export function useTabAutoSync(form: DatabaseSettingsForm, isOnline: boolean) {
  const { notify } = useFeedback();
  const { reportChange } = useDataChanges();
  const applies = autoSyncApplies(form);
  const timed = applies && form.backgroundSync;
  const periodMs = autoSyncPeriodMs(form);

  useEffect(() => {
    if (!applies) return;
    const afterReconnect = () => {
      syncNow().then(
        (answer) => {
          if (!answer?.success) return;
          notify('success', 'Auto-sync completed after reconnect');
          reportChange();
        },
        () => undefined,
      );
    };
    window.addEventListener(NETWORK_ONLINE_EVENT, afterReconnect);
    return () => window.removeEventListener(NETWORK_ONLINE_EVENT, afterReconnect);
  }, [applies, notify, reportChange]);

  useEffect(() => {
    if (!timed) return;
    const timer = window.setInterval(() => {
      if (isOnline) syncNow().then(reportChange, () => undefined);
    }, periodMs);
    return () => window.clearInterval(timer);
  }, [timed, periodMs, isOnline, reportChange]);
}
