// Call functions of the database_ and backup_ commands.
import { invokeCommand } from '../../api/invokeCommand';
import { isPresent, type ApiResponse } from '../../api/envelope';

export interface DatabaseSettings {
  mode?: 'local' | 'hybrid' | 'mongodb' | string;
  syncOnStartup?: boolean;
  autoSync?: boolean;
  [key: string]: unknown;
}

export const getDatabaseSettings = () => invokeCommand<ApiResponse<DatabaseSettings>>('database_get_settings_cmd', {});
export const saveDatabaseSettings = (input: Record<string, unknown>) =>
  invokeCommand<ApiResponse<DatabaseSettings>>('database_save_settings_cmd', { input });
export const testDatabaseConnection = (uriOverride?: string | null) =>
  invokeCommand<ApiResponse>('database_test_connection_cmd', { uriOverride: uriOverride ?? null });
export const getSyncStatus = (internetOnline: boolean) =>
  invokeCommand<ApiResponse>('database_get_sync_status_cmd', { internetOnline });
export const syncNow = () => invokeCommand<ApiResponse>('database_sync_now_cmd', {});
export const pushNow = () => invokeCommand<ApiResponse>('database_push_cmd', {});
export const pullNow = () => invokeCommand<ApiResponse>('database_pull_cmd', {});
export const cancelSync = () => invokeCommand<ApiResponse>('database_cancel_sync_cmd', {});
export const listSyncLogs = (limit?: number | null) =>
  invokeCommand<ApiResponse<unknown[]>>('database_list_logs_cmd', { limit: limit ?? 50 });
export const listSyncQueue = () => invokeCommand<ApiResponse<unknown[]>>('database_list_queue_cmd', {});
export const exportSyncLogs = () => invokeCommand<ApiResponse<string>>('database_export_logs_cmd', {});
export const exportLocalDatabase = () => invokeCommand<ApiResponse>('database_export_local_cmd', {});
export const importLocalDatabase = (payload: unknown) => invokeCommand<ApiResponse>('database_import_local_cmd', { payload });

async function unwrapOrFail<T>(answer: Promise<ApiResponse<T>>, fallback: string): Promise<T> {
  const envelope = await answer;
  if (envelope?.success && isPresent(envelope.data)) return envelope.data as T;
  throw new Error(envelope?.error || fallback);
}

export const exportServerBackupBridge = () =>
  unwrapOrFail(invokeCommand<ApiResponse>('backup_export_server_cmd', {}), 'Failed to export database backup');
export const restoreServerBackupBridge = (payload: unknown) =>
  unwrapOrFail(invokeCommand<ApiResponse>('backup_restore_server_cmd', { payload }), 'Failed to restore database backup');
