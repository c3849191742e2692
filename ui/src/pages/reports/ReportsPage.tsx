export { ReportsView as ReportsPage } from '../../modules/analytics/page/ReportsView';
