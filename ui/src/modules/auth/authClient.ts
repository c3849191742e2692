// The shell's view of the sign-in commands: who is signed in, and sign-out.
import { authGetCurrentUser, authLogout } from './api';
import { clearOfflineClientSession, notifyOfflineAuthChanged } from './clientSession';
import { toOfflineUserRecord } from './records';
import type { ClientUser, OfflineUserRecord } from './types';

export async function fetchSignedInClientUser(): Promise<ClientUser | null> {
  const answer = await authGetCurrentUser();
  return answer?.sessionUser ?? null;
}

export async function fetchSignedInOfflineUser(): Promise<OfflineUserRecord | null> {
  const answer = await authGetCurrentUser();
  if (!answer || !answer.user) return null;
  return toOfflineUserRecord(answer.user);
}

/** Signs out natively first; only then forgets the client copy and tells the pages. */
export async function signOutOfflineUser(): Promise<void> {
  await authLogout();
  clearOfflineClientSession();
  notifyOfflineAuthChanged();
}
