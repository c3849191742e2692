import { HrView } from '../../modules/payroll/page/HrView';

/** One HR page, shown on /hr and /staff. */
export function HrPage() {
  return <HrView />;
}
