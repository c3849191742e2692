import { feesCreateInvoice, feesCreateScholarship, feesCreateStructure, feesDeleteInvoice, feesDeleteScholarship, feesDeleteStructure, feesGetInvoices, feesGetScholarships, feesGetStats, feesGetStructures, feesUpdateInvoice, feesUpdateScholarship, feesUpdateStructure, type JsonObject } from '../../api/commands.generated';
import { optional } from '../../api/call';

export const getFeeStructures = (filters?: JsonObject | null) => feesGetStructures({ filters: optional(filters) });
export const createFeeStructure = (input: JsonObject) => feesCreateStructure({ input });
export const updateFeeStructure = (structureId: string, input: JsonObject) => feesUpdateStructure({ structureId, input });
export const deleteFeeStructure = (structureId: string) => feesDeleteStructure({ structureId });
export const getFeeInvoices = (filters?: JsonObject | null) => feesGetInvoices({ filters: optional(filters) });
export const createFeeInvoice = (input: JsonObject) => feesCreateInvoice({ input });
export const updateFeeInvoice = (invoiceId: string, input: JsonObject) => feesUpdateInvoice({ invoiceId, input });
export const deleteFeeInvoice = (invoiceId: string) => feesDeleteInvoice({ invoiceId });
export const getScholarships = (filters?: JsonObject | null) => feesGetScholarships({ filters: optional(filters) });
export const createScholarship = (input: JsonObject) => feesCreateScholarship({ input });
export const updateScholarship = (scholarshipId: string, input: JsonObject) => feesUpdateScholarship({ scholarshipId, input });
export const deleteScholarship = (scholarshipId: string) => feesDeleteScholarship({ scholarshipId });
export const getFeeStats = () => feesGetStats();
