// The name and the avatar letter shown for a user record of any shape.
import type { Row } from '../../api/answers';
import { recordOf } from './recordText';

/** The first candidate that is a non-blank text other than "undefined", trimmed. */
export function firstText(...candidates: unknown[]): string {
  for (const candidate of candidates) {
    if (typeof candidate !== 'string') continue;
    const trimmed = candidate.trim();
    if (trimmed && trimmed !== 'undefined') return trimmed;
  }
  return '';
}

function metadataOf(user: Row): Row {
  const meta = user.metadata ?? user.public_metadata ?? user.publicMetadata;
  return recordOf(meta);
}

export function userDisplayName(user: unknown): string {
  const record = recordOf(user);
  const meta = metadataOf(record);
  const fullName = firstText(record.fullName);
  if (fullName) return fullName;
  const first = firstText(record.firstName, meta.firstName);
  const last = firstText(record.lastName, meta.lastName);
  const joined = [first, last].filter(Boolean).join(' ');
  if (joined) return joined;
  const username = firstText(record.username, meta.username);
  if (username) return username;
  const addresses = Array.isArray(record.emailAddresses) ? (record.emailAddresses as Row[]) : [];
  const email = firstText(record.email, addresses[0]?.emailAddress, meta.email);
  if (email) return email.includes('@') ? email.slice(0, email.indexOf('@')) || email : email;
  return 'Unknown User';
}

export function userInitial(user: unknown): string {
  return userDisplayName(user).charAt(0).toUpperCase() || 'U';
}
