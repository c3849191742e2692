import type { OfflineUserRecord, OfflineUserView } from './types';

/** The page's account record of a user object; the hash is never held here. */
export function toOfflineUserRecord(user: Partial<OfflineUserView>): OfflineUserRecord {
  // Members in the record's fixed order; the ones the source lacks stay unset.
  const record = {
    id: user.id,
    username: user.username,
    email: user.email,
    passwordHash: '',
    firstName: user.firstName,
    lastName: user.lastName,
    companyId: user.companyId,
    metadata: user.metadata,
    createdAt: user.createdAt,
  };
  for (const key of Object.keys(record) as (keyof typeof record)[]) {
    if (record[key] === undefined) delete record[key];
  }
  return record;
}
