// The payroll and leave calls through the generated functions; each answer
// is checked where it enters the pages.
import { envelopeOf, isRecord, readDocument, readListOf, type Reader } from '../../api/answers';
import {
  payrollCreateLeaveRequest, payrollCreateRecord, payrollDeleteLeaveRequest, payrollDeleteRecord, payrollGetLeaveRequestsForCurrentOrg, payrollGetOrgMembersForHr, payrollGetRecordsForCurrentOrg, payrollUpdateLeaveRequest, payrollUpdateRecord, type JsonObject, type StoredDocument,
} from '../../api/commands.generated';
import { deleteAdapter, optional } from '../../api/call';
import type { HrMemberRow } from './payrollFigures';

const readStored: Reader<StoredDocument> = (value) => readDocument<StoredDocument>(value);
const readStoredList = readListOf(readStored);
const readMember: Reader<HrMemberRow> = (value) =>
  isRecord(value) && typeof value.id === 'string' && typeof value.email === 'string' && typeof value.name === 'string'
    ? (value as unknown as HrMemberRow)
    : null;

export const getPayrollRecordsForCurrentOrg = (limit?: number | null) =>
  envelopeOf(payrollGetRecordsForCurrentOrg({ limit: optional(limit, 500) }), readStoredList);
export const createPayrollRecord = (data: JsonObject) => envelopeOf(payrollCreateRecord({ data }), readStored);
export const updatePayrollRecord = (recordId: string, data: JsonObject) =>
  envelopeOf(payrollUpdateRecord({ recordId, data }), readStored);
export const deletePayrollRecord = (recordId: string) =>
  deleteAdapter(payrollDeleteRecord({ recordId }), 'Failed to delete payroll record');
export const getOrgMembersForHr = () => envelopeOf(payrollGetOrgMembersForHr(), readListOf(readMember));

export const getLeaveRequestsForCurrentOrg = (limit?: number | null) =>
  envelopeOf(payrollGetLeaveRequestsForCurrentOrg({ limit: optional(limit, 300) }), readStoredList);
export const createLeaveRequest = (data: JsonObject) => envelopeOf(payrollCreateLeaveRequest({ data }), readStored);
export const updateLeaveRequest = (requestId: string, data: JsonObject) =>
  envelopeOf(payrollUpdateLeaveRequest({ requestId, data }), readStored);
export const deleteLeaveRequest = (requestId: string) =>
  deleteAdapter(payrollDeleteLeaveRequest({ requestId }), 'Failed to delete leave request');
