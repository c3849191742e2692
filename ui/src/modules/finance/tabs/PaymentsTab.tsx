import { NotAvailableCard } from '../frame/NotAvailableCard';

export function PaymentsTab(_props: { orgId: string }) {
  return <NotAvailableCard title="Payments" />;
}
