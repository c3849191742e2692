export { PayrollView as PayrollPage } from '../../modules/payroll/page/PayrollView';
