import { NotAvailableCard } from '../frame/NotAvailableCard';

export function FeeCollections(_props: { orgId: string }) {
  return <NotAvailableCard title="Fee collections ledger" />;
}
