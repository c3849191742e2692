// What the native side answers about the signed-in user, and the copy the
// pages keep of it.
import type { Row } from '../../api/answers';

export type UserMetadata = Row;

/** The client user object the workspace shows (the `sessionUser` of the answer). */
export interface ClientUser {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  fullName?: string | null;
  username?: string | null;
  imageUrl?: string | null;
  emailAddresses?: { emailAddress: string }[];
  publicMetadata?: {
    role?: string;
    allowedModules?: string[];
    companyOwnerId?: string;
    companyId?: string;
    companyName?: string;
    onCompleteSetup?: unknown;
    [key: string]: unknown;
  };
  privateMetadata?: Row;
}

/** A signed-in offline user as the native side gives it, without its password hash. */
export interface OfflineUserView {
  id: string;
  username?: string;
  email?: string;
  firstName?: string;
  lastName?: string;
  companyId?: string;
  metadata?: UserMetadata;
  createdAt?: number;
}

/** The answer of auth_get_current_user, auth_login and the registrations. */
export interface SignedInUser {
  user: OfflineUserView;
  sessionUser: ClientUser;
}

/** The page-side account record: the same members plus an always empty hash. */
export interface OfflineUserRecord {
  id?: string;
  username?: string;
  email?: string;
  passwordHash: string;
  firstName?: string;
  lastName?: string;
  companyId?: string;
  metadata?: UserMetadata;
  createdAt?: number;
}
