import { call, deleteAdapter, optional, type Json } from '../../api/call';

export const getPayrollRecordsForCurrentOrg = (limit?: number | null) =>
  call('payroll_get_records_for_current_org_cmd', { limit: optional(limit, 500) });
export const getPayrollRecordsByOrg = (orgId: string) => call('payroll_get_records_by_org_cmd', { orgId });
export const getPayrollRecordsByEmployee = (employeeId: string) => call('payroll_get_records_by_employee_cmd', { employeeId });
export const getPayrollRecordsByPeriod = (orgId: string, payPeriod: string) => call('payroll_get_records_by_period_cmd', { orgId, payPeriod });
export const getPayrollRecord = (recordId: string) => call('payroll_get_record_cmd', { recordId });
export const createPayrollRecord = (data: Json) => call('payroll_create_record_cmd', { data });
export const updatePayrollRecord = (recordId: string, data: Json) => call('payroll_update_record_cmd', { recordId, data });
export const deletePayrollRecord = (recordId: string) =>
  deleteAdapter(call('payroll_delete_record_cmd', { recordId }), 'Failed to delete payroll record');
export const getLeaveRequestsForCurrentOrg = (limit?: number | null) =>
  call('payroll_get_leave_requests_for_current_org_cmd', { limit: optional(limit, 300) });
export const getLeaveRequestsByOrg = (orgId: string) => call('payroll_get_leave_requests_by_org_cmd', { orgId });
export const getLeaveRequestsByEmployee = (employeeId: string) => call('payroll_get_leave_requests_by_employee_cmd', { employeeId });
export const getLeaveRequestsByStatus = (orgId: string, status: string) => call('payroll_get_leave_requests_by_status_cmd', { orgId, status });
export const getLeaveRequest = (requestId: string) => call('payroll_get_leave_request_cmd', { requestId });
export const createLeaveRequest = (data: Json) => call('payroll_create_leave_request_cmd', { data });
export const updateLeaveRequest = (requestId: string, data: Json) => call('payroll_update_leave_request_cmd', { requestId, data });
export const deleteLeaveRequest = (requestId: string) =>
  deleteAdapter(call('payroll_delete_leave_request_cmd', { requestId }), 'Failed to delete leave request');
export const getOrgMembersForHr = () => call('payroll_get_org_members_for_hr_cmd', {});
