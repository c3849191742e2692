import { NotAvailableCard } from '../frame/NotAvailableCard';

export function OperationsSettings(_props: { orgId: string }) {
  return <NotAvailableCard title="Operations settings" />;
}
