// The shapes the database and backup commands answer, as the generated client names them.
export type {
  ConnectionTestResult, DatabaseSettings as DatabaseSettingsView, LocalDatabaseImport as ImportAnswer, RestoreCounts as AddedSkipped,
  RestoreTotals, ServerBackup, SyncLogEntry, SyncQueueEntry, SyncRunResult, SyncStatus,
} from '../../api/commands.generated';

export type DatabaseMode = 'local' | 'mongodb' | 'hybrid';
