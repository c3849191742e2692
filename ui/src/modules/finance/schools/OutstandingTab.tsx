import { NotAvailableCard } from '../frame/NotAvailableCard';

export function OutstandingTab() {
  return <NotAvailableCard title="Outstanding" />;
}
