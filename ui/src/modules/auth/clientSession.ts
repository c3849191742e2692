// The copy of the signed-in user that the web view keeps: session storage
// "offline_user" and the cookies "offline_session" and "offline_profile".
// Nothing here is sent to the native side.
import type { OfflineUserRecord } from './types';
import type { Row } from '../../api/answers';

export const OFFLINE_AUTH_CHANGED_EVENT = 'offline-auth-changed';
const USER_STORAGE_KEY = 'offline_user';
const COOKIE_MAX_AGE_SECONDS = 86400;

export interface OfflineProfile {
  id?: string;
  email?: string;
  firstName?: string;
  lastName?: string;
  username?: string;
  phone?: string;
  role?: string;
  companyId?: string;
  companyName?: string;
  companyOwnerId?: string;
  allowedModules?: unknown;
  onCompleteSetup?: unknown;
  imageUrl?: string;
}

export function buildOfflineProfile(record: OfflineUserRecord): OfflineProfile {
  const metadata = (record.metadata ?? {}) as Row;
  // A stored member as it is; null counts as absent.
  const stored = (value: unknown) => (value === undefined || value === null ? undefined : (value as string));
  // JSON.stringify leaves out the undefined members, as the cookie wants.
  return {
    id: record.id,
    email: record.email,
    firstName: record.firstName,
    lastName: record.lastName,
    username: record.username ?? stored(metadata.username),
    phone: stored(metadata.phone),
    role: stored(metadata.role),
    companyId: record.companyId ?? stored(metadata.companyId),
    companyName: stored(metadata.companyName),
    companyOwnerId: stored(metadata.companyOwnerId),
    allowedModules: metadata.allowedModules ?? undefined,
    onCompleteSetup: metadata.onCompleteSetup ?? undefined,
    imageUrl: stored(metadata.imageUrl),
  };
}

export function setOfflineClientSession(record: OfflineUserRecord): void {
  try {
    window.sessionStorage.setItem(USER_STORAGE_KEY, JSON.stringify(record));
  } catch {
    // An unavailable or full storage must not stop the sign-in.
  }
  document.cookie = `offline_session=1; path=/; max-age=${COOKIE_MAX_AGE_SECONDS}; samesite=lax`;
  const profile = encodeURIComponent(JSON.stringify(buildOfflineProfile(record)));
  document.cookie = `offline_profile=${profile}; path=/; max-age=${COOKIE_MAX_AGE_SECONDS}; samesite=lax`;
}

export function clearOfflineClientSession(): void {
  try {
    window.sessionStorage.removeItem(USER_STORAGE_KEY);
  } catch {
    // Nothing to clear when the storage is unavailable.
  }
  document.cookie = 'offline_profile=; path=/; max-age=0';
  document.cookie = 'offline_session=; path=/; max-age=0; samesite=lax';
}

export function notifyOfflineAuthChanged(): void {
  window.dispatchEvent(new Event(OFFLINE_AUTH_CHANGED_EVENT));
}

export function setOfflineClientSessionAndNotify(record: OfflineUserRecord): void {
  setOfflineClientSession(record);
  notifyOfflineAuthChanged();
}
