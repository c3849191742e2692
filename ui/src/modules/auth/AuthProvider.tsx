// Keeps the pages' sign-in state: loaded once at mount and again on every
// "offline-auth-changed" event, mirrored into the client session.
import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { fetchSignedInClientUser, fetchSignedInOfflineUser } from './authClient';
import {
  OFFLINE_AUTH_CHANGED_EVENT,
  clearOfflineClientSession,
  notifyOfflineAuthChanged,
  setOfflineClientSession,
} from './clientSession';
import type { ClientUser } from './types';

export interface AuthState {
  isLoaded: boolean;
  isSignedIn: boolean;
  user: ClientUser | null;
}

export type AuthUserView = ClientUser & { reload: () => Promise<void> };

export interface AuthStateView {
  isLoaded: boolean;
  isSignedIn: boolean;
  user: AuthUserView | null;
  reload: () => Promise<void>;
}

const signedOutState: AuthState = { isLoaded: false, isSignedIn: false, user: null };
const AuthContext = createContext<AuthState>(signedOutState);

export async function loadAuthState(): Promise<AuthState> {
  const user = await fetchSignedInClientUser();
  if (user) {
    const record = await fetchSignedInOfflineUser();
    // A session that ended between the two calls keeps the client copy as it was.
    if (record) setOfflineClientSession(record);
    return { isLoaded: true, isSignedIn: true, user };
  }
  clearOfflineClientSession();
  return { isLoaded: true, isSignedIn: false, user: null };
}

// Not on the shared load: this provider sits above the page services (the
// notification and the change count live inside the routes it decides), and it
// reloads on the sign-in event, not on a page's change.
export function AuthProvider({ children }: { children: ReactNode }) {
  const [state, setState] = useState<AuthState>(signedOutState);

  useEffect(() => {
    let mounted = true;
    const load = () => {
      loadAuthState().then(
        (next) => {
          if (mounted) setState(next);
        },
        () => {
          // A rejected call leaves the state as it was; the next event loads afresh.
        },
      );
    };
    load();
    window.addEventListener(OFFLINE_AUTH_CHANGED_EVENT, load);
    return () => {
      mounted = false;
      window.removeEventListener(OFFLINE_AUTH_CHANGED_EVENT, load);
    };
  }, []);

  return <AuthContext.Provider value={state}>{children}</AuthContext.Provider>;
}

/** Announces a possible change of the signed-in user; does not wait for the new load. */
async function reloadAuthState(): Promise<void> {
  notifyOfflineAuthChanged();
  await new Promise((resolve) => setTimeout(resolve, 0));
}

export function useAuthState(): AuthStateView {
  const state = useContext(AuthContext);
  const reload = useCallback(reloadAuthState, []);
  const user = useMemo(() => (state.user ? { ...state.user, reload } : null), [state.user, reload]);
  return { isLoaded: state.isLoaded, isSignedIn: state.isSignedIn, user, reload };
}
