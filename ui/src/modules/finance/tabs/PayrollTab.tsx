// The Payroll tab of /finance; the payroll views render here.
import { NotAvailableCard } from '../frame/NotAvailableCard';

export interface PayrollTabProps {
  orgId: string;
}

export function PayrollTab(_props: PayrollTabProps) {
  return <NotAvailableCard title="Payroll" />;
}
