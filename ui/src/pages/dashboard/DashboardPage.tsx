export { DashboardView as DashboardPage } from '../../modules/school/dashboard/DashboardView';
