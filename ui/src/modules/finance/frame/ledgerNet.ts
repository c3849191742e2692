// The frame's "Ops ↔ GL" band: the net income the organisation's records post
// beside the one the journal holds, both in US dollars from one native read,
// so they part only when the journal is out of step with the records, and the
// records neither holds for want of a usable rate. A failed read leaves the
// band's figures as dashes.
import { envelopeOf, isRecord, type Reader } from '../../../api/answers';
import type { ApiResponse } from '../../../api/envelope';
import { getOpsLedgerNet } from '../../accounting/api';
import { finiteOr0 } from '../../../ui/format/numbers';

export interface OpsLedgerNet {
  opsNet: number;
  glNet: number;
  notPosted: number;
}

const readOpsLedgerNet: Reader<OpsLedgerNet> = (value) =>
  isRecord(value) && typeof value.opsNet === 'number' && typeof value.glNet === 'number'
    ? { opsNet: value.opsNet, glNet: value.glNet, notPosted: finiteOr0(value.notPosted) }
    : null;

export function loadOpsLedgerNet(orgId: string): Promise<ApiResponse<OpsLedgerNet>> {
  return envelopeOf(getOpsLedgerNet(orgId), readOpsLedgerNet);
}
