// How a restore merges a backed-up value into what the device holds: records
// already present (by identity, else by their exact JSON text) and object
// members already present are kept as they are; only new ones are added.
import { isRecord, type Row } from '../../../api/answers';
import type { AddedSkipped } from '../types';

export interface MergedValue extends AddedSkipped {
  value: unknown;
}

/** Present in the page script's sense: not null, false, zero or the empty text. */
const given = (value: unknown) => Boolean(value);

/**
 * A plain value as identity text, trimmed. An object or array has none: as text
 * every one of them would read "[object Object]" (or its elements), so distinct
 * records keyed by an object id would pass for one and be skipped.
 */
function identityText(value: unknown): string | null {
  if (value === undefined || value === null || typeof value === 'object') return null;
  const text = String(value).trim();
  return text === '' ? null : text;
}

const isPlain = (value: unknown) => value !== undefined && value !== null && typeof value !== 'object';

/** `first:second` when both are given plain values; the e-mail half in lower case. */
function joined(first: unknown, second: unknown, lowerSecond: boolean): string | null {
  if (!given(first) || !given(second) || !isPlain(first) || !isPlain(second)) return null;
  const right = String(second);
  return identityText(`${String(first)}:${lowerSecond ? right.toLowerCase() : right}`);
}

function prefixed(prefix: string, value: unknown): string | null {
  if (!given(value) || !isPlain(value)) return null;
  return identityText(`${prefix}${String(value).toLowerCase()}`);
}

/** The record's identity for the merge, or null when it has none. */
export function backupRecordIdentity(record: unknown): string | null {
  if (!isRecord(record)) return null;
  const candidates: (() => string | null)[] = [
    () => identityText(record._id),
    () => identityText(record.id),
    () => identityText(record.invoiceId),
    () => identityText(record.orderId),
    () => identityText(record.orderNumber),
    () => identityText(record.poNumber),
    () => joined(record.orgId, record.sku, false),
    () => identityText(record.clerkId),
    () => joined(record.orgId, record.email, true),
    () => prefixed('email:', record.email),
    () => prefixed('user:', record.username),
  ];
  for (const candidate of candidates) {
    const identity = candidate();
    if (identity !== null) return identity;
  }
  return null;
}

function mergeRecords(existing: unknown[], incoming: unknown[]): MergedValue {
  const identities = new Set<string>();
  const texts = new Set<string>();
  for (const record of existing) {
    const identity = backupRecordIdentity(record);
    if (identity !== null) identities.add(identity);
    else texts.add(JSON.stringify(record));
  }
  const merged = [...existing];
  let added = 0;
  let skipped = 0;
  for (const record of incoming) {
    const identity = backupRecordIdentity(record);
    const [seen, key] = identity !== null ? [identities, identity] : [texts, JSON.stringify(record)];
    if (seen.has(key)) {
      skipped += 1;
    } else {
      seen.add(key);
      merged.push(record);
      added += 1;
    }
  }
  return { value: merged, added, skipped };
}

function mergeMembers(existing: Row, incoming: Row): MergedValue {
  const merged: Row = { ...existing };
  let added = 0;
  let skipped = 0;
  for (const [key, value] of Object.entries(incoming)) {
    if (Object.hasOwn(merged, key)) {
      skipped += 1;
    } else {
      merged[key] = value;
      added += 1;
    }
  }
  return { value: merged, added, skipped };
}

/** Merges an incoming backed-up value into the existing one, never overwriting. */
export function mergeBackupValue(existing: unknown, incoming: unknown): MergedValue {
  if (existing === undefined || existing === null) {
    return { value: incoming, added: Array.isArray(incoming) ? incoming.length : 1, skipped: 0 };
  }
  if (Array.isArray(existing) && Array.isArray(incoming)) return mergeRecords(existing, incoming);
  if (isRecord(existing) && isRecord(incoming)) return mergeMembers(existing, incoming);
  return { value: existing, added: 0, skipped: 1 };
}
