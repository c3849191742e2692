import type { Json } from '../../api/call';
import {
  joinRequestsApprove, joinRequestsCreate, joinRequestsGetForCurrentOrg, joinRequestsImportOffline, joinRequestsReject,
  type JsonObject,
} from '../../api/commands.generated';

export const createJoinRequest = (input: Json) => joinRequestsCreate({ input: input as JsonObject });
export const importOfflineJoinRequests = (requests: Json[]) => joinRequestsImportOffline({ requests: requests as JsonObject[] });
export const getJoinRequestsForCurrentOrg = () => joinRequestsGetForCurrentOrg();
export const approveJoinRequest = (requestId: string) => joinRequestsApprove({ requestId });
export const rejectJoinRequest = (requestId: string) => joinRequestsReject({ requestId });
