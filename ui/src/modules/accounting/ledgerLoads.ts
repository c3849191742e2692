// The ledger views' reads, each a checked envelope.
import { envelopeOf, readAnything } from '../../api/answers';
import type { ApiResponse } from '../../api/envelope';
import { getAccountingSettings, getChartOfAccounts, getJournalEntries, getStatements, getTrialBalance, reconcileLedger, updateAccountingSettings } from './api';
import { readChart, readJournal, readLedgerSettings, readStatements, readTrialBalance, type LedgerSettings } from './ledgerRecords';

/** The current month, first day 00:00 to last day 23:59:59 local time, as UTC ISO texts. */
export function currentMonthRange(now = new Date()) {
  const start = new Date(now.getFullYear(), now.getMonth(), 1, 0, 0, 0);
  const end = new Date(now.getFullYear(), now.getMonth() + 1, 0, 23, 59, 59);
  return { startDate: start.toISOString(), endDate: end.toISOString() };
}

export const loadLedgerSettings = (orgId: string) => envelopeOf(getAccountingSettings(orgId), readLedgerSettings);
export const loadStatements = (orgId: string) => envelopeOf(getStatements(orgId, currentMonthRange()), readStatements);
export const loadTrialBalance = (orgId: string) => envelopeOf(getTrialBalance(orgId), readTrialBalance);
export const loadJournal = (orgId: string) => envelopeOf(getJournalEntries(orgId, 100), readJournal);
export const loadChart = (orgId: string) => envelopeOf(getChartOfAccounts(orgId), readChart);

export const saveLedgerSettings = (orgId: string, settings: LedgerSettings): Promise<ApiResponse<unknown>> =>
  envelopeOf(updateAccountingSettings(orgId, { ...settings }), readAnything);

export const postReconciliation = (orgId: string, countedCash: number, countedBank: number, notes: string): Promise<ApiResponse<unknown>> =>
  envelopeOf(reconcileLedger(orgId, countedCash, countedBank, notes), readAnything);
