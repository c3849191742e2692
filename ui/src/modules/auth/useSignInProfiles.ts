// The saved profiles the sign-in form offers: loaded once, and again whenever a
// sign-in or sign-out elsewhere is announced; recent accounts come first. The
// list shows (empty) after a few seconds even if no answer came.
import { useCallback, useEffect, useMemo, useState } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { useCommand } from '../../ui/data/useCommand';
import { authGetCurrentUser } from './api';
import { fetchPublicProfiles, type PublicProfile } from './authService';
import { OFFLINE_AUTH_CHANGED_EVENT } from './clientSession';
import type { ProfileBadge } from './ProfilePicker';
import { getRecentUserIds, orderProfiles } from './recentProfiles';

const LOADING_TIMEOUT_MS = 6000;

interface SavedProfiles {
  profiles: PublicProfile[];
  currentUserId: string | null;
}

async function loadSavedProfiles(): Promise<ApiResponse<SavedProfiles>> {
  const [profiles, current] = await Promise.all([fetchPublicProfiles(), authGetCurrentUser()]);
  return { success: true, data: { profiles, currentUserId: current?.user?.id ?? null } };
}

export interface SignInProfiles {
  /** Recent accounts first, then the others by display name. */
  ordered: PublicProfile[];
  badgeOf: (profile: PublicProfile) => ProfileBadge;
  loading: boolean;
  /** Stops the waiting placeholder, for a user who moved on to another step. */
  stopWaiting: () => void;
}

export function useSignInProfiles(): SignInProfiles {
  // A failed read offers no profile; the manual sign-in stays open.
  const read = useCommand(loadSavedProfiles, [], { shown: 'inline' });
  const { reload } = read;
  const [gaveUp, setGaveUp] = useState(false);

  useEffect(() => {
    const timer = window.setTimeout(() => setGaveUp(true), LOADING_TIMEOUT_MS);
    const onChange = () => void reload();
    window.addEventListener(OFFLINE_AUTH_CHANGED_EVENT, onChange);
    return () => {
      window.clearTimeout(timer);
      window.removeEventListener(OFFLINE_AUTH_CHANGED_EVENT, onChange);
    };
  }, [reload]);

  const saved = read.error ? undefined : read.data;
  const profiles = useMemo(() => saved?.profiles ?? [], [saved]);
  const recent = useMemo(() => getRecentUserIds(), [profiles]);
  const ordered = useMemo(() => orderProfiles(profiles, recent), [profiles, recent]);
  const currentUserId = saved?.currentUserId ?? null;
  const badgeOf = (profile: PublicProfile): ProfileBadge => {
    if (profile.id === currentUserId) return 'Last active';
    if (profile.id === recent[0]) return 'Recent';
    return null;
  };
  const stopWaiting = useCallback(() => setGaveUp(true), []);
  return { ordered, badgeOf, loading: read.loading && !gaveUp, stopWaiting };
}
