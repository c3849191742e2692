// The sign-in and registration functions the sign-in and sign-up screens use.
// Each goes through the auth call functions; answers are checked at the border.
import {
  authListCompanies,
  authListPublicProfiles,
  authLogin,
  authRegisterJoin,
  authRegisterOwner,
} from './api';
import { toOfflineUserRecord } from './records';
import type { OfflineUserRecord, SignedInUser } from './types';
import { isRecord } from '../../api/answers';

export interface PublicProfile {
  id: string;
  email: string;
  username?: string;
  firstName?: string;
  lastName?: string;
  companyId?: string;
  companyName?: string;
  displayName: string;
  initials: string;
  loginIdentifier: string;
}

export interface CompanySummary {
  id: string;
  name: string;
  createdByUserId: string;
}

export interface PersonalDetails {
  email: string;
  password: string;
  username?: string;
  firstName?: string;
  lastName?: string;
}

function isPublicProfile(value: unknown): value is PublicProfile {
  return isRecord(value) && typeof value.id === 'string' && typeof value.loginIdentifier === 'string';
}

function isCompanySummary(value: unknown): value is CompanySummary {
  return isRecord(value) && typeof value.id === 'string' && typeof value.name === 'string';
}

function recordOf(answer: SignedInUser): OfflineUserRecord {
  return toOfflineUserRecord(answer.user);
}

/** Blank optional texts reach the native side as null. */
const optionalText = (value: string | undefined) => {
  const trimmed = (value ?? '').trim();
  return trimmed ? trimmed : null;
};

/** Every failure of the command (wrong password, unknown account, unreadable file) gives null. */
export async function login(identifier: string, password: string): Promise<OfflineUserRecord | null> {
  try {
    return recordOf(await authLogin(identifier, password));
  } catch {
    return null;
  }
}

export async function fetchPublicProfiles(): Promise<PublicProfile[]> {
  const answer = await authListPublicProfiles();
  return Array.isArray(answer) ? answer.filter(isPublicProfile) : [];
}

export async function fetchCompanies(): Promise<CompanySummary[]> {
  const answer = await authListCompanies();
  return Array.isArray(answer)
    ? answer.filter(isCompanySummary).map((c) => ({ ...c, createdByUserId: c.createdByUserId ?? '' }))
    : [];
}

/** The failure as an Error with a message a person can read. */
export function toAuthError(value: unknown, fallback: string): Error {
  if (typeof value === 'string' && value.trim()) return new Error(value);
  if (value instanceof Error && value.message) return value;
  if (isRecord(value)) {
    if (typeof value.message === 'string' && value.message.trim()) return new Error(value.message);
    if (typeof value.error === 'string' && value.error.trim()) return new Error(value.error);
  }
  try {
    const text = JSON.stringify(value);
    return new Error(text && text !== '{}' && text !== '""' ? text : fallback);
  } catch {
    return new Error(fallback);
  }
}

/** The account's own fields, as both registrations send them. */
const accountFields = (details: PersonalDetails) => ({
  email: details.email.trim(),
  password: details.password,
  username: optionalText(details.username),
  firstName: optionalText(details.firstName),
  lastName: optionalText(details.lastName),
});

async function registered(register: () => Promise<SignedInUser>): Promise<OfflineUserRecord> {
  try {
    return recordOf(await register());
  } catch (error) {
    throw toAuthError(error, 'Registration failed');
  }
}

export const registerCompanyOwner = (details: PersonalDetails, companyName: string): Promise<OfflineUserRecord> =>
  registered(() => authRegisterOwner({ ...accountFields(details), companyName: companyName.trim() }));

export const registerCompanyMember = (details: PersonalDetails, company: CompanySummary): Promise<OfflineUserRecord> =>
  registered(() => authRegisterJoin({
    ...accountFields(details), companyId: company.id, companyName: company.name.trim(), ownerId: company.createdByUserId,
  }));
