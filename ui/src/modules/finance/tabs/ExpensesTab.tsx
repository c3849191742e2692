import { NotAvailableCard } from '../frame/NotAvailableCard';

export function ExpensesTab(_props: { orgId: string }) {
  return <NotAvailableCard title="Expenses" />;
}
