// The Payroll tab of /finance; the payroll area draws it.
import { FinancePayrollTab } from '../../payroll/page/FinancePayrollTab';

export interface PayrollTabProps {
  orgId: string;
}

export function PayrollTab(_props: PayrollTabProps) {
  return <FinancePayrollTab />;
}
