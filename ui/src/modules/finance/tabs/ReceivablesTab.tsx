import { NotAvailableCard } from '../frame/NotAvailableCard';

export function ReceivablesTab(_props: { orgId: string }) {
  return <NotAvailableCard title="Receivables" />;
}
