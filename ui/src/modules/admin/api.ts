// The owner's panel and the device's local users and companies. Answers are
// checked where they come in; the panel answers bare, so a rejected call or an
// answer of another shape throws.
import {
  adminApproveJoinRequest, adminDeleteLocalCompany, adminDeleteLocalUser, adminListLocalCompanies, adminListLocalUsers,
  adminLoadPanel, adminRejectJoinRequest, adminUpdateOrg, adminUpdateUserModules, type JsonObject,
} from '../../api/commands.generated';
import { bareOf, envelopeOf, isRecord, readAnything, readListOf, readRecord, type Row, type Reader } from '../../api/answers';

export interface AdminPanelData {
  companyContext: { success: boolean; companyId?: string; companyName?: string; email?: string; error?: string };
  org: Row;
  joinRequests: Row[];
  members: Row[];
  isOwner: boolean;
}

const readPanel: Reader<AdminPanelData> = (value) =>
  isRecord(value) && isRecord(value.companyContext) && isRecord(value.org) && Array.isArray(value.joinRequests) &&
  Array.isArray(value.members) && typeof value.isOwner === 'boolean'
    ? (value as unknown as AdminPanelData)
    : null;

export const loadAdminPanel = () => bareOf(adminLoadPanel(), readPanel);
export const updateOrg = (companyId: string, patch: JsonObject) => envelopeOf(adminUpdateOrg({ companyId, patch }), readRecord);
export const updateUserModules = (userId: string, allowedModules: string[]) =>
  envelopeOf(adminUpdateUserModules({ input: { userId, allowedModules } }), readAnything);
export const approveJoinRequestAsOwner = (requestId: string) => envelopeOf(adminApproveJoinRequest({ requestId }), readAnything);
export const rejectJoinRequestAsOwner = (requestId: string) => envelopeOf(adminRejectJoinRequest({ requestId }), readAnything);
export const listLocalUsers = () => envelopeOf(adminListLocalUsers(), readListOf(readRecord));
export const deleteLocalUser = (userId: string) => envelopeOf(adminDeleteLocalUser({ userId }), readAnything);
export const listLocalCompanies = () => envelopeOf(adminListLocalCompanies(), readListOf(readRecord));
export const deleteLocalCompany = (companyId: string) => envelopeOf(adminDeleteLocalCompany({ companyId }), readAnything);
