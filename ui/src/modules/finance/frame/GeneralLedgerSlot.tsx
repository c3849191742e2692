// Where the general-ledger views render inside /finance: the frame gives
// them the organisation and the tab chosen in the "General ledger" mode.
import { GeneralLedgerViews } from '../../accounting/GeneralLedgerViews';
import type { LedgerTabId } from './financeTabs';

export interface GeneralLedgerSlotProps {
  orgId: string;
  tab: LedgerTabId;
}

export function GeneralLedgerSlot({ orgId, tab }: GeneralLedgerSlotProps) {
  return <GeneralLedgerViews orgId={orgId} tab={tab} />;
}
