import { call, optional, type Json } from '../../api/call';

export const getChartOfAccounts = (orgId?: string | null) => call('accounting_get_chart_of_accounts_cmd', { orgId: optional(orgId) });
export const getJournalEntries = (orgId?: string | null, limit?: number | null) =>
  call('accounting_get_journal_entries_cmd', { orgId: optional(orgId), limit: optional(limit, 100) });
export const getTrialBalance = (orgId?: string | null) => call('accounting_get_trial_balance_cmd', { orgId: optional(orgId) });
export const getStatements = (orgId?: string | null, range?: Json | null) =>
  call('accounting_get_statements_cmd', { orgId: optional(orgId), range: optional(range) });
export const backfillLedger = (orgId?: string | null) => call('accounting_backfill_cmd', { orgId: optional(orgId) });
export const reconcileLedger = (orgId: string, countedCash: number, countedBank: number, notes?: string | null) =>
  call('accounting_reconcile_cmd', { orgId, countedCash, countedBank, notes: optional(notes) });
export const getAccountingSettings = (orgId?: string | null) => call('accounting_get_settings_cmd', { orgId: optional(orgId) });
export const updateAccountingSettings = (orgId: string, patch: Json) => call('accounting_update_settings_cmd', { orgId, patch });
