// The ledger's net income for the frame's "Ops ↔ GL" band. A build without
// the ledger commands has no GL figure, which the band shows as a dash.
import { envelopeOf, isRecord, type Reader } from '../../../api/answers';
import { isBuiltCommand } from '../../../api/builtCommands';
import type { ApiResponse } from '../../../api/envelope';
import { backfillLedger, getStatements } from '../../accounting/api';
import { financeRange } from '../api';
import type { Period } from '../records';

const readNetIncome: Reader<number> = (value) => {
  const statement = isRecord(value) ? value.incomeStatement : undefined;
  return isRecord(statement) && typeof statement.netIncome === 'number' ? statement.netIncome : null;
};

export const hasLedger = () => isBuiltCommand('accounting_get_statements_cmd');

export function loadLedgerNet(orgId: string, period: Period): Promise<ApiResponse<number>> {
  if (!hasLedger()) return Promise.resolve({ success: true, data: undefined });
  return envelopeOf(getStatements(orgId, financeRange(period.start, period.end)), readNetIncome);
}

/** Posts the operations not yet in the journal; each is posted once whatever the number of runs. */
export function syncOpsToLedger(orgId: string): Promise<ApiResponse<unknown>> {
  if (!isBuiltCommand('accounting_backfill_cmd')) return Promise.resolve({ success: false, error: 'The general ledger is not available in this version yet' });
  return backfillLedger(orgId);
}
