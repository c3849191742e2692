import { ReportsView } from '../../modules/analytics/page/ReportsView';

export function ReportsPage() {
  return <ReportsView />;
}
