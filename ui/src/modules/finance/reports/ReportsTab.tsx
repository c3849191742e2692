import { NotAvailableCard } from '../frame/NotAvailableCard';

export function ReportsTab(_props: { orgId: string }) {
  return <NotAvailableCard title="Reports" />;
}
