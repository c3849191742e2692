// Call functions of the database_ and backup_ commands.
import { call } from '../../api/call';
import type { ApiResponse } from '../../api/envelope';
import type { JsonObject, JsonValue } from '../../api/commands.generated';
import type {
  ConnectionTestResult, DatabaseSettingsView, ImportAnswer, RestoreTotals, ServerBackup, SyncLogEntry, SyncQueueEntry,
  SyncRunResult, SyncStatus,
} from './types';

export const getDatabaseSettings = () => call<ApiResponse<DatabaseSettingsView>>('database_get_settings_cmd');
export const saveDatabaseSettings = (input: JsonObject) =>
  call<ApiResponse<DatabaseSettingsView>>('database_save_settings_cmd', { input });
/** Tests the typed connection string, or the stored one when none is given. */
export const testDatabaseConnection = (uriOverride?: string | null) =>
  call<ApiResponse<ConnectionTestResult>>('database_test_connection_cmd', { uriOverride: uriOverride ?? null });
export const getSyncStatus = (internetOnline: boolean) =>
  call<ApiResponse<SyncStatus>>('database_get_sync_status_cmd', { internetOnline });
export const syncNow = () => call<ApiResponse<SyncRunResult>>('database_sync_now_cmd');
export const pushNow = () => call<ApiResponse<SyncRunResult>>('database_push_cmd');
export const pullNow = () => call<ApiResponse<SyncRunResult>>('database_pull_cmd');
export const cancelSync = () => call<ApiResponse<{ cancelled: boolean }>>('database_cancel_sync_cmd');
export const listSyncLogs = (limit?: number | null) =>
  call<ApiResponse<SyncLogEntry[]>>('database_list_logs_cmd', { limit: limit ?? 50 });
export const listSyncQueue = () => call<ApiResponse<SyncQueueEntry[]>>('database_list_queue_cmd');
export const exportSyncLogs = () => call<ApiResponse<string>>('database_export_logs_cmd');
export const exportLocalDatabase = () => call<ApiResponse<JsonObject>>('database_export_local_cmd');
export const importLocalDatabase = (payload: JsonValue) => call<ApiResponse<ImportAnswer>>('database_import_local_cmd', { payload });

/** The envelope's data; a failure throws its own text, else the fallback. */
async function dataOrThrow<T>(answer: Promise<ApiResponse<T>>, fallback: string): Promise<T> {
  const envelope = await answer;
  if (envelope?.success && envelope.data !== undefined && envelope.data !== null) return envelope.data;
  throw new Error(envelope?.error || fallback);
}

export const exportServerBackupBridge = () =>
  dataOrThrow(call<ApiResponse<ServerBackup>>('backup_export_server_cmd'), 'Failed to export database backup');
export const restoreServerBackupBridge = (server: JsonValue) =>
  dataOrThrow(call<ApiResponse<RestoreTotals>>('backup_restore_server_cmd', { payload: server }), 'Failed to restore database backup');
