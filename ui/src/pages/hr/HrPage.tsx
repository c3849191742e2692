/** One HR page, shown on /hr and /staff. */
export { HrView as HrPage } from '../../modules/payroll/page/HrView';
