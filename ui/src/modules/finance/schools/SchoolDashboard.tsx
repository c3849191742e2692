import { NotAvailableCard } from '../frame/NotAvailableCard';

export function SchoolDashboard(_props: { orgId: string }) {
  return <NotAvailableCard title="School finance overview" />;
}
