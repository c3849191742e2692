// The profile form is filled from three sources, later ones winning, and a
// blank value never overwriting an earlier one.
import type { ClientUser, OfflineUserRecord } from '../auth/types';
import { recordOf } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export interface ProfileFormState {
  id: string;
  email: string;
  firstName: string;
  lastName: string;
  username: string;
  phone: string;
  imageUrl: string;
  role: string;
  companyId: string;
  companyName: string;
}

export const EMPTY_PROFILE_FORM: ProfileFormState = {
  id: '',
  email: '',
  firstName: '',
  lastName: '',
  username: '',
  phone: '',
  imageUrl: '',
  role: '',
  companyId: '',
  companyName: '',
};

const FORM_KEYS = Object.keys(EMPTY_PROFILE_FORM) as (keyof ProfileFormState)[];

/** The first value that is a non-blank text, trimmed; else the empty text. */
export function firstNonBlank(...values: unknown[]): string {
  for (const value of values) {
    if (typeof value === 'string' && value.trim()) return value.trim();
  }
  return '';
}

export function profileFromClientUser(user: ClientUser): Partial<ProfileFormState> {
  const loose = user as unknown as Row;
  const meta = recordOf(user.publicMetadata);
  const primary = recordOf(loose.primaryEmailAddress);
  const addresses = Array.isArray(user.emailAddresses) ? user.emailAddresses : [];
  return {
    id: user.id,
    email: firstNonBlank(loose.email, primary.emailAddress, addresses[0]?.emailAddress),
    firstName: firstNonBlank(user.firstName, meta.firstName),
    lastName: firstNonBlank(user.lastName, meta.lastName),
    username: firstNonBlank(user.username, meta.username),
    phone: firstNonBlank(meta.phone),
    imageUrl: firstNonBlank(user.imageUrl, meta.imageUrl),
    role: firstNonBlank(meta.role),
    companyId: firstNonBlank(meta.companyId),
    companyName: firstNonBlank(meta.companyName),
  };
}

export function profileFromAccount(account: OfflineUserRecord): Partial<ProfileFormState> {
  const meta = recordOf(account.metadata);
  return {
    id: account.id,
    email: account.email,
    firstName: firstNonBlank(account.firstName, meta.firstName),
    lastName: firstNonBlank(account.lastName, meta.lastName),
    username: firstNonBlank(account.username, meta.username),
    phone: firstNonBlank(meta.phone),
    imageUrl: firstNonBlank(meta.imageUrl),
    role: firstNonBlank(meta.role),
    companyName: firstNonBlank(meta.companyName),
    companyId: firstNonBlank(account.companyId, meta.companyId),
  };
}

export function mergeProfileSources(...sources: (Partial<ProfileFormState> | null | undefined)[]): ProfileFormState {
  const form = { ...EMPTY_PROFILE_FORM };
  for (const source of sources) {
    if (!source) continue;
    for (const key of FORM_KEYS) {
      const value: unknown = source[key];
      if (value === null || value === undefined) continue;
      if (!String(value).trim()) continue;
      form[key] = String(value);
    }
  }
  return form;
}
