// The administration page's "Database" tab: where the school's data lives,
// its synchronisation with MongoDB, and the JSON export and import.
import { Alert, Stack } from '@mui/material';
import { DatabaseSettingsCard } from './tab/DatabaseSettingsCard';
import { LocalExportCard } from './tab/LocalExportCard';
import { RecentSyncLogsCard } from './tab/RecentSyncLogsCard';
import { SyncCard } from './tab/SyncCard';
import { useDatabaseTab } from './tab/useDatabaseTab';

export function DatabaseSection() {
  const tab = useDatabaseTab();
  const entries = tab.logs.data ?? [];
  return (
    <Stack spacing={2}>
      {!tab.isOnline && <Alert severity="warning">Offline mode — saving locally. Changes will sync when connectivity returns.</Alert>}
      <DatabaseSettingsCard tab={tab} />
      {tab.form.mode !== 'local' && <SyncCard tab={tab} />}
      <LocalExportCard tab={tab} />
      {entries.length > 0 && <RecentSyncLogsCard entries={entries} />}
    </Stack>
  );
}
