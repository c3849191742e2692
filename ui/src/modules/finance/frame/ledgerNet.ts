// The frame's "Ops ↔ GL" band: the net income the organisation's records post
// beside the one the journal holds, both in US dollars from one native read,
// so they part only when the journal is out of step with the records. A failed
// read leaves the band's figures as dashes.
import { envelopeOf, isRecord, type Reader } from '../../../api/answers';
import type { ApiResponse } from '../../../api/envelope';
import { getOpsLedgerNet } from '../../accounting/api';

export interface OpsLedgerNet {
  opsNet: number;
  glNet: number;
}

const readOpsLedgerNet: Reader<OpsLedgerNet> = (value) =>
  isRecord(value) && typeof value.opsNet === 'number' && typeof value.glNet === 'number' ? { opsNet: value.opsNet, glNet: value.glNet } : null;

export function loadOpsLedgerNet(orgId: string): Promise<ApiResponse<OpsLedgerNet>> {
  return envelopeOf(getOpsLedgerNet(orgId), readOpsLedgerNet);
}
