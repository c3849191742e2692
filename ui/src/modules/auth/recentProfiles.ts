// Which local accounts were used last on this device (most recent first), and
// a fixed avatar colour per account. Holds ids only: no account data.
const RECENT_KEY = 'sq_recent_user_ids';
const MAX_RECENT = 8;

// Each carries the avatar's light initials at well over 4.5:1 (a lighter teal
// fell to about 4.2:1 against them).
export const AVATAR_PALETTE = [
  '#1565c0',
  '#2e7d32',
  '#6a1b9a',
  '#c62828',
  '#bf360c',
  '#00695c',
  '#4527a0',
  '#ad1457',
] as const;

export function getRecentUserIds(): string[] {
  try {
    const parsed: unknown = JSON.parse(window.localStorage.getItem(RECENT_KEY) ?? '');
    if (!Array.isArray(parsed)) return [];
    return parsed.filter((id): id is string => typeof id === 'string');
  } catch {
    return [];
  }
}

export function rememberRecentUser(id: string): void {
  const next = [id, ...getRecentUserIds().filter((existing) => existing !== id)].slice(0, MAX_RECENT);
  window.localStorage.setItem(RECENT_KEY, JSON.stringify(next));
}

export function avatarColorFor(id: string): string {
  let h = 0;
  for (let i = 0; i < id.length; i += 1) h = (h + id.charCodeAt(i) * (i + 1)) % 1000;
  return AVATAR_PALETTE[h % AVATAR_PALETTE.length];
}

/** Recent accounts first, then the others by display name. */
export function orderProfiles<T extends { id: string; displayName: string }>(profiles: T[], recent: string[]): T[] {
  const rank = (id: string) => {
    const index = recent.indexOf(id);
    return index < 0 ? 999 : index;
  };
  return [...profiles].sort((a, b) => rank(a.id) - rank(b.id) || a.displayName.localeCompare(b.displayName));
}
