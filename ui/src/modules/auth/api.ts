// Call functions of the auth_ commands. They answer the bridge's answer
// unchanged; the auth client below wraps the ones the shell needs.
import { bareOf, isRecord, readListOf, readRecord, type Reader } from '../../api/answers';
import {
  authDeleteOfflineUser as callDeleteOfflineUser, authGetCurrentUser as callGetCurrentUser, authHasUsers as callHasUsers,
  authListCompanies as callListCompanies, authListOfflineUsers as callListOfflineUsers, authListPublicProfiles as callListPublicProfiles,
  authLogin as callLogin, authLogout as callLogout, authRegisterJoin as callRegisterJoin, authRegisterOwner as callRegisterOwner,
} from '../../api/commands.generated';
import type { SignedInUser } from './types';

export interface RegisterOwnerInput {
  email: string;
  password: string;
  username: string | null;
  firstName: string | null;
  lastName: string | null;
  companyName: string;
}

export interface RegisterJoinInput extends Omit<RegisterOwnerInput, 'companyName'> {
  companyId: string;
  companyName: string;
  ownerId: string;
}

/** A signed-in answer: the account and the client user, each with its text id. */
const readSignedInUser: Reader<SignedInUser> = (value) =>
  isRecord(value) && isRecord(value.user) && typeof value.user.id === 'string' && isRecord(value.sessionUser) && typeof value.sessionUser.id === 'string'
    ? (value as unknown as SignedInUser)
    : null;

const readBoolean: Reader<boolean> = (value) => (typeof value === 'boolean' ? value : null);
const readRecords = readListOf(readRecord);
// Each entry is checked by the sign-in pages that read it.
const readEntries: Reader<unknown[]> = (value) => (Array.isArray(value) ? value : null);

export const authLogin = (identifier: string, password: string) => bareOf(callLogin({ identifier, password }), readSignedInUser);

export const authLogout = () => callLogout();

export const authHasUsers = () => bareOf(callHasUsers(), readBoolean);

/** The signed-in user, or null when nobody is signed in. */
export const authGetCurrentUser = async (): Promise<SignedInUser | null> => {
  const answer: unknown = await callGetCurrentUser();
  return answer === null ? null : bareOf(Promise.resolve(answer), readSignedInUser);
};

export const authListPublicProfiles = () => bareOf(callListPublicProfiles(), readEntries);

export const authRegisterOwner = (input: RegisterOwnerInput) => bareOf(callRegisterOwner({ ...input }), readSignedInUser);

export const authRegisterJoin = (input: RegisterJoinInput) => bareOf(callRegisterJoin({ ...input }), readSignedInUser);

export const authListCompanies = () => bareOf(callListCompanies(), readEntries);

export const authListOfflineUsers = () => bareOf(callListOfflineUsers(), readRecords);

export const authDeleteOfflineUser = (userId: string) => callDeleteOfflineUser({ userId });
