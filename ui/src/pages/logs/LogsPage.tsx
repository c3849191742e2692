import { SystemLogsView } from '../../modules/database/logs/SystemLogsView';

export function LogsPage() {
  return <SystemLogsView />;
}
