// How the administration page names people and merges the device's sign-in
// records with its database rows.
type Loose = Record<string, unknown>;

const text = (value: unknown) => (typeof value === 'string' ? value.trim() : '');
const usable = (value: unknown) => {
  const t = text(value);
  return t && t !== 'undefined' ? t : '';
};
const objectOf = (value: unknown): Loose | null => (value && typeof value === 'object' && !Array.isArray(value) ? (value as Loose) : null);

function metadataOf(person: Loose): Loose {
  return objectOf(person.metadata) ?? objectOf(person.public_metadata) ?? objectOf(person.publicMetadata) ?? {};
}

export function emailOf(person: Loose): string {
  const addresses = Array.isArray(person.emailAddresses) ? person.emailAddresses : [];
  const first = objectOf(addresses[0]);
  return text(person.email) || text(first?.emailAddress) || text(metadataOf(person).email);
}

/** fullName, else first and last name, else username, else the e-mail before its at sign, else "Unknown User". */
export function displayName(person: Loose): string {
  const meta = metadataOf(person);
  const part = (key: string) => usable(person[key]) || usable(meta[key]);
  const candidates = [
    usable(person.fullName),
    usable(`${part('firstName')} ${part('lastName')}`),
    part('username'),
    (() => {
      const email = emailOf(person);
      return usable(email.includes('@') ? email.slice(0, email.indexOf('@')) : email);
    })(),
  ];
  return candidates.find((c) => c) || 'Unknown User';
}

export const avatarLetter = (person: Loose) => (displayName(person)[0] ?? 'U').toUpperCase() || 'U';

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
export function mergeLocalUsers(offline: Loose[], rows: Loose[]): LocalUserEntry[] {
  const byId = new Map<string, LocalUserEntry>();
  for (const record of offline) {
    const id = text(record.id);
    if (!id) continue;
    const meta = objectOf(record.metadata) ?? {};
    byId.set(id, {
      id, email: text(record.email), name: displayName(record), role: text(meta.role) || undefined,
      companyId: text(record.companyId) || text(meta.companyId) || undefined,
      companyName: text(meta.companyName) || text(meta.pendingCompanyName) || undefined, signIn: true, database: false,
    });
  }
  for (const row of rows) {
    const id = text(row.id) || text(row.clerkId);
    if (!id) continue;
    const earlier = byId.get(id);
    const meta = objectOf(row.metadata) ?? {};
    byId.set(id, {
      id, email: emailOf(row) || earlier?.email || '', name: displayName(row), role: text(row.role) || earlier?.role,
      companyId: (typeof row.orgId === 'string' && row.orgId) || earlier?.companyId,
      companyName: text(meta.companyName) || earlier?.companyName, signIn: earlier?.signIn ?? false, database: true,
    });
  }
  return [...byId.values()];
}

const companyIdOf = (record: Loose) => text(record._id) || text(record.id) || text(objectOf(record._id)?.$oid);

export function mergeLocalCompanies(signIn: Loose[], database: Loose[], users: LocalUserEntry[]): LocalCompanyEntry[] {
  const byId = new Map<string, LocalCompanyEntry>();
  for (const record of signIn) {
    const id = companyIdOf(record);
    if (id) byId.set(id, { id, name: text(record.name) || 'Company', ownerId: text(record.ownerId), members: 0, signIn: true, database: false });
  }
  for (const record of database) {
    const id = companyIdOf(record);
    if (!id) continue;
    const earlier = byId.get(id);
    byId.set(id, {
      id, name: text(record.name) || earlier?.name || 'Unnamed company', ownerId: text(record.ownerId) || earlier?.ownerId || '',
      members: 0, signIn: earlier?.signIn ?? false, database: true,
    });
  }
  const companies = [...byId.values()];
  for (const company of companies) company.members = users.filter((u) => u.companyId === company.id).length;
  for (const user of users) if (!user.companyName && user.companyId) user.companyName = byId.get(user.companyId)?.name;
  return companies;
}
