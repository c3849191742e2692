// Follows the web view's online flag through its events and a 5-second poll,
// and announces each transition as "network-online" / "network-offline".
// Each caller has its own detector, with its own listeners and poll.
import { useEffect, useRef, useState } from 'react';

export const NETWORK_ONLINE_EVENT = 'network-online';
export const NETWORK_OFFLINE_EVENT = 'network-offline';
const POLL_MS = 5000;

export interface OnlineStatus {
  isOnline: boolean;
  wasOffline: boolean;
}

export function useOnlineStatus(): OnlineStatus {
  const [status, setStatus] = useState<OnlineStatus>(() => ({ isOnline: navigator.onLine, wasOffline: false }));
  // Events may follow each other before a render: each reads the last state, not the rendered one.
  const current = useRef(status);

  useEffect(() => {
    const update = (next: OnlineStatus) => {
      current.current = next;
      setStatus(next);
    };
    const goOnline = () => {
      if (current.current.wasOffline) window.dispatchEvent(new Event(NETWORK_ONLINE_EVENT));
      if (!current.current.isOnline || current.current.wasOffline) update({ isOnline: true, wasOffline: false });
    };
    const goOffline = () => {
      if (current.current.isOnline || !current.current.wasOffline) update({ isOnline: false, wasOffline: true });
      window.dispatchEvent(new Event(NETWORK_OFFLINE_EVENT));
    };
    const poll = window.setInterval(() => {
      if (navigator.onLine !== current.current.isOnline) (navigator.onLine ? goOnline : goOffline)();
    }, POLL_MS);
    window.addEventListener('online', goOnline);
    window.addEventListener('offline', goOffline);
    return () => {
      window.clearInterval(poll);
      window.removeEventListener('online', goOnline);
      window.removeEventListener('offline', goOffline);
    };
  }, []);

  return status;
}
