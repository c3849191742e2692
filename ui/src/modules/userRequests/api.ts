// User requests: no page calls them yet; these are their typed calls.
import {
  userRequestsCreateUserRequest, userRequestsDeleteUserRequest, userRequestsGetUserRequest, userRequestsGetUserRequestsByOrg,
  userRequestsGetUserRequestsByStatus, userRequestsGetUserRequestsByUser, userRequestsGetUserRequestsForCurrentOrg,
  userRequestsUpdateUserRequest, type JsonObject, type StoredDocument,
} from '../../api/commands.generated';
import { envelopeOf, readAnything, readDocument, readListOf, readNullable } from '../../api/answers';
import { optional } from '../../api/call';

const readRequest = (value: unknown) => readDocument<StoredDocument>(value);
const readRequests = readListOf(readRequest);

export const getUserRequestsForCurrentOrg = (limit?: number | null) =>
  envelopeOf(userRequestsGetUserRequestsForCurrentOrg({ limit: optional(limit) }), readRequests);
export const getUserRequestsByUser = (userId: string) => envelopeOf(userRequestsGetUserRequestsByUser({ userId }), readRequests);
export const getUserRequestsByOrg = (orgId: string) => envelopeOf(userRequestsGetUserRequestsByOrg({ orgId }), readRequests);
export const getUserRequestsByStatus = (orgId: string, status: string) =>
  envelopeOf(userRequestsGetUserRequestsByStatus({ orgId, status }), readRequests);
export const getUserRequest = (requestId: string) => envelopeOf(userRequestsGetUserRequest({ requestId }), readNullable(readRequest));
export const createUserRequest = (data: JsonObject) => envelopeOf(userRequestsCreateUserRequest({ data }), readRequest);
export const updateUserRequest = (requestId: string, data: JsonObject) =>
  envelopeOf(userRequestsUpdateUserRequest({ requestId, data }), readRequest);
export const deleteUserRequest = (requestId: string) => envelopeOf(userRequestsDeleteUserRequest({ requestId }), readAnything);
