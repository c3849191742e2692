// "/logs": the school's audit activity and its database synchronisation
// history, with one search over every tab.
import ListAltOutlined from '@mui/icons-material/ListAltOutlined';
import RefreshIcon from '@mui/icons-material/Refresh';
import { Button, CircularProgress, Typography } from '@mui/material';
import { useState } from 'react';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { ModulePageShell } from '../../../ui/page/ModulePageShell';
import { saveSyncLogsCsv } from '../syncLogText';
import {
  AUDIT_SEARCH_KEYS, QUEUE_SEARCH_KEYS, searched, STATUS_FILTERS, syncFigures, syncLogsShown, type SyncStatusFilter,
} from './logFilters';
import { AuditActivityTable, SyncLogsTable, SyncQueueTable } from './LogTables';
import { useSystemLogs } from './useSystemLogs';

type TabId = 'audit' | 'syncLogs' | 'syncQueue';

export function SystemLogsView() {
  const { audit, logs, queue, loading, reload } = useSystemLogs();
  const [tab, setTab] = useState<TabId>('audit');
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState<SyncStatusFilter>('all');
  const [exportFailure, setExportFailure] = useState<string | null>(null);

  const logEntries = logs.data ?? [];
  const queueEntries = queue.data ?? [];
  const figures = syncFigures(logEntries, queueEntries);

  const exportCsv = async () => {
    setExportFailure(null);
    setExportFailure(await saveSyncLogsCsv());
  };

  return (
    <ModulePageShell<TabId>
      overline="Reports"
      title="System logs"
      subtitle="Activity audit trail and database sync history for this school."
      heroIcon={<ListAltOutlined />}
      heroChips={(
        <Button
          variant="outlined"
          onClick={() => void reload()}
          disabled={loading}
          startIcon={loading ? <CircularProgress size={18} color="inherit" /> : <RefreshIcon />}
        >
          Refresh
        </Button>
      )}
      statCards={[
        { label: 'Sync success', value: figures.succeeded },
        { label: 'Sync failed', value: figures.failed },
        { label: 'Queue pending', value: figures.queued },
      ]}
      figuresLoading={logs.loading || queue.loading}
      alertSlot={exportFailure ? <Typography color="error" role="alert">{exportFailure}</Typography> : undefined}
      tabs={[
        { id: 'audit', label: 'Audit activity', badge: audit.data?.length },
        { id: 'syncLogs', label: 'Sync logs', badge: logEntries.length },
        { id: 'syncQueue', label: 'Sync queue', badge: queueEntries.length },
      ]}
      tabIndex={tab}
      onTabChange={setTab}
    >
      <ListToolbar placeholder="Search…" search={search} onSearch={setSearch}>
        {tab === 'syncLogs' && (
          <>
            <FilterSelect label="Status" allLabel="All" value={status} options={STATUS_FILTERS} onChange={(v) => setStatus(v as SyncStatusFilter)} />
            <Button variant="outlined" onClick={() => void exportCsv()}>Export sync CSV</Button>
          </>
        )}
      </ListToolbar>
      {tab === 'audit' && <AuditActivityTable audit={audit} shown={searched(audit.data ?? [], search, AUDIT_SEARCH_KEYS)} />}
      {tab === 'syncLogs' && <SyncLogsTable logs={logs} shown={syncLogsShown(logEntries, status, search)} />}
      {tab === 'syncQueue' && <SyncQueueTable queue={queue} shown={searched(queueEntries, search, QUEUE_SEARCH_KEYS)} />}
    </ModulePageShell>
  );
}
