// Call functions of the auth_ commands. They answer the bridge's answer
// unchanged; the auth client below wraps the ones the shell needs.
import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';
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

export const authLogin = (identifier: string, password: string) =>
  invokeCommand<SignedInUser>('auth_login', { identifier, password });

export const authLogout = () => invokeCommand<null>('auth_logout', {});

export const authHasUsers = () => invokeCommand<boolean>('auth_has_users', {});

export const authGetCurrentUser = () => invokeCommand<SignedInUser | null>('auth_get_current_user', {});

export const authListPublicProfiles = () => invokeCommand<unknown[]>('auth_list_public_profiles', {});

export const authRegisterOwner = (input: RegisterOwnerInput) =>
  invokeCommand<SignedInUser>('auth_register_owner', { ...input });

export const authRegisterJoin = (input: RegisterJoinInput) =>
  invokeCommand<SignedInUser>('auth_register_join', { ...input });

export const authListCompanies = () => invokeCommand<unknown[]>('auth_list_companies', {});

export const authListOfflineUsers = () => invokeCommand<unknown[]>('auth_list_offline_users', {});

export const authDeleteOfflineUser = (userId: string) =>
  invokeCommand<ApiResponse<null>>('auth_delete_offline_user', { userId });
