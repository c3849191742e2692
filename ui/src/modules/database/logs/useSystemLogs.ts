// The three lists of the logs page, loaded together: the school's audit
// entries, the newest synchronisation log entries and the change queue.
import { useCallback, useState } from 'react';
import { auditGetAuditLogsByOrg } from '../../../api/commands.generated';
import type { ApiResponse } from '../../../api/envelope';
import { useCommand } from '../../../ui/data/useCommand';
import { useModuleAccess } from '../../access/ModuleAccess';
import { listSyncLogs, listSyncQueue } from '../api';
import type { Row } from '../../../api/answers';

const LISTED = 100;

export function useSystemLogs() {
  const { companyId } = useModuleAccess();
  const orgId = companyId ?? '';
  const audit = useCommand(
    (): Promise<ApiResponse<Row[]>> => (orgId ? auditGetAuditLogsByOrg({ orgId, limit: LISTED }) : Promise.resolve({ success: true, data: [] })),
    [orgId],
  );
  const logs = useCommand(() => listSyncLogs(LISTED), []);
  const queue = useCommand(listSyncQueue, []);
  const [refreshing, setRefreshing] = useState(false);
  const loading = refreshing || audit.loading || logs.loading || queue.loading;
  const reload = useCallback(async () => {
    setRefreshing(true);
    await Promise.all([audit.reload(), logs.reload(), queue.reload()]);
    setRefreshing(false);
  }, [audit, logs, queue]);
  return { audit, logs, queue, loading, reload };
}
