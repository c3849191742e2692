import { NotAvailableCard } from '../frame/NotAvailableCard';

export function BudgetsTab(_props: { orgId: string }) {
  return <NotAvailableCard title="Budgets" />;
}
