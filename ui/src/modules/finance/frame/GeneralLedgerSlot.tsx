// Where the general-ledger views render inside /finance: the frame gives
// them the organisation and the tab chosen in the "General ledger" mode.
import type { LedgerTabId } from './financeTabs';
import { NotAvailableCard } from './NotAvailableCard';

export interface GeneralLedgerSlotProps {
  orgId: string;
  tab: LedgerTabId;
}

export function GeneralLedgerSlot(_props: GeneralLedgerSlotProps) {
  return <NotAvailableCard title="General ledger" />;
}
