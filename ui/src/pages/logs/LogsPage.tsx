export { SystemLogsView as LogsPage } from '../../modules/database/logs/SystemLogsView';
