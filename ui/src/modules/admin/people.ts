// How the administration page names people and merges the device's sign-in
// records with its database rows.
import { userDisplayName } from '../../ui/format/userText';
import { idText, recordOf } from '../../ui/format/recordText';
import { readRecord, type Row } from '../../api/answers';

// Stored ids and names are texts here; any other value counts as absent.
const trimmed = (value: unknown) => (typeof value === 'string' ? value.trim() : '');

export function emailOf(person: Row): string {
  const addresses = Array.isArray(person.emailAddresses) ? person.emailAddresses : [];
  const meta = readRecord(person.metadata) ?? readRecord(person.public_metadata) ?? readRecord(person.publicMetadata) ?? {};
  return trimmed(person.email) || trimmed(readRecord(addresses[0])?.emailAddress) || trimmed(meta.email);
}

export interface LocalUserEntry {
  id: string;
  email: string;
  name: string;
  role?: string;
  companyId?: string;
  companyName?: string;
  signIn: boolean;
  database: boolean;
}

export interface LocalCompanyEntry {
  id: string;
  name: string;
  ownerId: string;
  members: number;
  signIn: boolean;
  database: boolean;
}

/** Users merged by id: sign-in records first, database rows completing them. */
export function mergeLocalUsers(offline: Row[], rows: Row[]): LocalUserEntry[] {
  const byId = new Map<string, LocalUserEntry>();
  for (const record of offline) {
    const id = trimmed(record.id);
    if (!id) continue;
    const meta = recordOf(record.metadata);
    byId.set(id, {
      id, email: trimmed(record.email), name: userDisplayName(record), role: trimmed(meta.role) || undefined,
      companyId: trimmed(record.companyId) || trimmed(meta.companyId) || undefined,
      companyName: trimmed(meta.companyName) || trimmed(meta.pendingCompanyName) || undefined, signIn: true, database: false,
    });
  }
  for (const row of rows) {
    const id = trimmed(row.id) || trimmed(row.clerkId);
    if (!id) continue;
    const earlier = byId.get(id);
    const meta = recordOf(row.metadata);
    byId.set(id, {
      id, email: emailOf(row) || earlier?.email || '', name: userDisplayName(row), role: trimmed(row.role) || earlier?.role,
      companyId: (typeof row.orgId === 'string' && row.orgId) || earlier?.companyId,
      companyName: trimmed(meta.companyName) || earlier?.companyName, signIn: earlier?.signIn ?? false, database: true,
    });
  }
  return [...byId.values()];
}

const companyIdOf = (record: Row) => idText(record._id).trim() || trimmed(record.id);

export function mergeLocalCompanies(signIn: Row[], database: Row[], users: LocalUserEntry[]): LocalCompanyEntry[] {
  const byId = new Map<string, LocalCompanyEntry>();
  for (const record of signIn) {
    const id = companyIdOf(record);
    if (id) byId.set(id, { id, name: trimmed(record.name) || 'Company', ownerId: trimmed(record.ownerId), members: 0, signIn: true, database: false });
  }
  for (const record of database) {
    const id = companyIdOf(record);
    if (!id) continue;
    const earlier = byId.get(id);
    byId.set(id, {
      id, name: trimmed(record.name) || earlier?.name || 'Unnamed company', ownerId: trimmed(record.ownerId) || earlier?.ownerId || '',
      members: 0, signIn: earlier?.signIn ?? false, database: true,
    });
  }
  const companies = [...byId.values()];
  for (const company of companies) company.members = users.filter((u) => u.companyId === company.id).length;
  for (const user of users) if (!user.companyName && user.companyId) user.companyName = byId.get(user.companyId)?.name;
  return companies;
}
