import { CashierView } from '../../modules/cashier/CashierView';

export function CashierPage() {
  return <CashierView />;
}
