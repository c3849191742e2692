import { useCallback, useState } from 'react';
import { useNavigate } from 'react-router';
import { signOutOfflineUser } from '../auth/authClient';

/**
 * Signs out and goes to the sign-in page. A refused sign-out leaves the user
 * where they are, still signed in; each caller keeps its own busy flag.
 */
export function useSignOut() {
  const navigate = useNavigate();
  const [busy, setBusy] = useState(false);
  const signOut = useCallback(async () => {
    setBusy(true);
    try {
      await signOutOfflineUser();
      navigate('/sign-in', { replace: false });
    } catch {
      // The native side kept the session; nothing was cleared.
    } finally {
      setBusy(false);
    }
  }, [navigate]);
  return { busy, signOut };
}
