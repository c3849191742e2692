export { CashierView as CashierPage } from '../../modules/cashier/CashierView';
