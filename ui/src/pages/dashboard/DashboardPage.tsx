export { DashboardView as DashboardPage } from '../../modules/dashboard/DashboardView';
