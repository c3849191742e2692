// New entries of the cashier register lists: account categories carry a slug,
// payment types do not; both get an id made of a prefix, the time and a few
// random characters.
import type { AccountCategory, PaymentType } from '../../financeSettings/api';

/** The name in lower case, each run of blanks replaced by "_": "Mobile  Money" → "mobile_money". */
export const slugOf = (name: string) => name.toLowerCase().replace(/\s+/g, '_');

export function newEntryId(prefix: 'cat' | 'fee', now = Date.now(), random = Math.random): string {
  let tail = '';
  for (let i = 0; i < 5; i += 1) tail += Math.floor(random() * 36).toString(36);
  return `${prefix}_${now.toString(36)}_${tail}`;
}

/** The list with a new category, or the list unchanged when the name is blank. */
export function withCategory(list: readonly AccountCategory[], rawName: string): AccountCategory[] {
  const name = rawName.trim();
  if (!name) return [...list];
  return [...list, { id: newEntryId('cat'), name, slug: slugOf(name), enabled: true }];
}

export function withPaymentType(list: readonly PaymentType[], rawName: string): PaymentType[] {
  const name = rawName.trim();
  if (!name) return [...list];
  return [...list, { id: newEntryId('fee'), name, enabled: true }];
}

/** The list without the entry; the last entry of a list stays. */
export function withoutEntry<T extends { id: string }>(list: readonly T[], id: string): T[] {
  return list.length <= 1 ? [...list] : list.filter((entry) => entry.id !== id);
}
