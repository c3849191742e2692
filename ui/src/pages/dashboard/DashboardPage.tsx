import { DashboardView } from '../../modules/school/dashboard/DashboardView';

export function DashboardPage() {
  return <DashboardView />;
}
