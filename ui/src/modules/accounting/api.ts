import {
  accountingBackfill,
  accountingGetOpsLedgerNet,
  accountingGetChartOfAccounts,
  accountingGetJournalEntries,
  accountingGetSettings,
  accountingGetStatements,
  accountingGetTrialBalance,
  accountingReconcile,
  accountingUpdateSettings,
  type JsonObject,
  type JsonValue,
} from '../../api/commands.generated';
import { optional } from '../../api/call';
import type { Row } from '../../api/answers';

export const getChartOfAccounts = (orgId?: string | null) => accountingGetChartOfAccounts({ orgId: optional(orgId) });
export const getJournalEntries = (orgId?: string | null, limit?: number | null) =>
  accountingGetJournalEntries({ orgId: optional(orgId), limit: optional(limit, 100) });
export const getTrialBalance = (orgId?: string | null) => accountingGetTrialBalance({ orgId: optional(orgId) });
/** `range` is a record of optional `startDate` and `endDate` texts */
export const getStatements = (orgId?: string | null, range?: Row | null) =>
  accountingGetStatements({ orgId: optional(orgId), range: optional(range as JsonObject | null | undefined) });
export const backfillLedger = (orgId?: string | null) => accountingBackfill({ orgId: optional(orgId) });
export const getOpsLedgerNet = (orgId?: string | null) => accountingGetOpsLedgerNet({ orgId: optional(orgId) });
export const reconcileLedger = (orgId: string, countedCash: number, countedBank: number, notes?: string | null) =>
  accountingReconcile({ orgId, countedCash, countedBank, notes: optional(notes) });
export const getAccountingSettings = (orgId?: string | null) => accountingGetSettings({ orgId: optional(orgId) });
export const updateAccountingSettings = (orgId: string, patch: JsonValue) => accountingUpdateSettings({ orgId, patch });
