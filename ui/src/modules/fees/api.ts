import { call, optional, type Json } from '../../api/call';

export const getFeeStructures = (filters?: Json | null) => call('fees_get_structures_cmd', { filters: optional(filters) });
export const createFeeStructure = (input: Json) => call('fees_create_structure_cmd', { input });
export const updateFeeStructure = (structureId: string, input: Json) => call('fees_update_structure_cmd', { structureId, input });
export const deleteFeeStructure = (structureId: string) => call('fees_delete_structure_cmd', { structureId });
export const getFeeInvoices = (filters?: Json | null) => call('fees_get_invoices_cmd', { filters: optional(filters) });
export const createFeeInvoice = (input: Json) => call('fees_create_invoice_cmd', { input });
export const updateFeeInvoice = (invoiceId: string, input: Json) => call('fees_update_invoice_cmd', { invoiceId, input });
export const deleteFeeInvoice = (invoiceId: string) => call('fees_delete_invoice_cmd', { invoiceId });
export const getScholarships = (filters?: Json | null) => call('fees_get_scholarships_cmd', { filters: optional(filters) });
export const createScholarship = (input: Json) => call('fees_create_scholarship_cmd', { input });
export const updateScholarship = (scholarshipId: string, input: Json) => call('fees_update_scholarship_cmd', { scholarshipId, input });
export const deleteScholarship = (scholarshipId: string) => call('fees_delete_scholarship_cmd', { scholarshipId });
export const getFeeStats = () => call('fees_get_stats_cmd', {});
