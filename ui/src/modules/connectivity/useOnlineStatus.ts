// Follows the web view's online flag through its events and a 5-second poll,
// and announces each transition as "network-online" / "network-offline".
import { useEffect, useState } from 'react';

export const NETWORK_ONLINE_EVENT = 'network-online';
export const NETWORK_OFFLINE_EVENT = 'network-offline';
const POLL_MS = 5000;

export interface OnlineStatus {
  isOnline: boolean;
  wasOffline: boolean;
}

export function useOnlineStatus(): OnlineStatus {
  const [status, setStatus] = useState<OnlineStatus>(() => ({ isOnline: navigator.onLine, wasOffline: false }));

  useEffect(() => {
    const goOnline = () => {
      if (status.isOnline) return;
      if (status.wasOffline) window.dispatchEvent(new Event(NETWORK_ONLINE_EVENT));
      setStatus({ isOnline: true, wasOffline: false });
    };
    const goOffline = () => {
      window.dispatchEvent(new Event(NETWORK_OFFLINE_EVENT));
      if (status.isOnline || !status.wasOffline) setStatus({ isOnline: false, wasOffline: true });
    };
    const poll = window.setInterval(() => {
      if (navigator.onLine !== status.isOnline) (navigator.onLine ? goOnline : goOffline)();
    }, POLL_MS);
    window.addEventListener('online', goOnline);
    window.addEventListener('offline', goOffline);
    return () => {
      window.clearInterval(poll);
      window.removeEventListener('online', goOnline);
      window.removeEventListener('offline', goOffline);
    };
  }, [status]);

  return status;
}
