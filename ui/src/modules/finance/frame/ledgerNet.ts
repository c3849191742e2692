// The frame's "Ops ↔ GL" band: the net income the organisation's records post
// beside the one the journal holds, both in US dollars from one native read,
// so they part only when the journal is out of step with the records, and the
// records neither holds for want of a usable rate. A build without the ledger
// commands has no figures, which the band shows as dashes.
import { envelopeOf, isRecord, type Reader } from '../../../api/answers';
import { isBuiltCommand } from '../../../api/builtCommands';
import type { ApiResponse } from '../../../api/envelope';
import { backfillLedger, getOpsLedgerNet } from '../../accounting/api';

export interface OpsLedgerNet {
  opsNet: number;
  glNet: number;
  notPosted: number;
}

const readOpsLedgerNet: Reader<OpsLedgerNet> = (value) =>
  isRecord(value) && typeof value.opsNet === 'number' && typeof value.glNet === 'number'
    ? { opsNet: value.opsNet, glNet: value.glNet, notPosted: typeof value.notPosted === 'number' ? value.notPosted : 0 }
    : null;

export const hasLedger = () => isBuiltCommand('accounting_get_ops_ledger_net_cmd');

export function loadOpsLedgerNet(orgId: string): Promise<ApiResponse<OpsLedgerNet>> {
  if (!hasLedger()) return Promise.resolve({ success: true, data: undefined });
  return envelopeOf(getOpsLedgerNet(orgId), readOpsLedgerNet);
}

/** Posts the operations not yet in the journal; each is posted once whatever the number of runs. */
export function syncOpsToLedger(orgId: string): Promise<ApiResponse<unknown>> {
  if (!isBuiltCommand('accounting_backfill_cmd')) return Promise.resolve({ success: false, error: 'The general ledger is not available in this version yet' });
  return backfillLedger(orgId);
}
