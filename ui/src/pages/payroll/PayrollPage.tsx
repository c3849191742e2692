import { PayrollView } from '../../modules/payroll/page/PayrollView';

export function PayrollPage() {
  return <PayrollView />;
}
