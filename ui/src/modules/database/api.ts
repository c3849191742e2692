// Call functions of the database_ and backup_ commands, on the generated client.
import {
  backupExportServer, backupRestoreServer, databaseCancelSync, databaseExportLocal, databaseExportLogs, databaseGetSettings,
  databaseGetSyncStatus, databaseImportLocal, databaseListLogs, databaseListQueue, databasePull, databasePush, databaseSaveSettings,
  databaseSyncNow, databaseTestConnection, type CommandEnvelope, type JsonObject, type JsonValue,
} from '../../api/commands.generated';
import { isPresent } from '../../api/envelope';

export const getDatabaseSettings = () => databaseGetSettings();
export const saveDatabaseSettings = (input: JsonObject) => databaseSaveSettings({ input });
/** Tests the typed connection string, or the stored one when none is given. */
export const testDatabaseConnection = (uriOverride?: string | null) => databaseTestConnection({ uriOverride: uriOverride ?? null });
export const getSyncStatus = (internetOnline: boolean) => databaseGetSyncStatus({ internetOnline });
export const syncNow = () => databaseSyncNow();
export const pushNow = () => databasePush();
export const pullNow = () => databasePull();
export const cancelSync = () => databaseCancelSync();
export const listSyncLogs = (limit?: number | null) => databaseListLogs({ limit: limit ?? 50 });
export const listSyncQueue = () => databaseListQueue();
export const exportSyncLogs = () => databaseExportLogs();
export const exportLocalDatabase = () => databaseExportLocal();
export const importLocalDatabase = (payload: JsonValue) => databaseImportLocal({ payload });

/** The envelope's data; a failure, or no data, throws the answer's own text, else the fallback. */
async function dataOrThrow<T>(answer: Promise<CommandEnvelope<T>>, fallback: string): Promise<T> {
  const envelope = await answer;
  if (envelope?.success && isPresent(envelope.data)) return envelope.data;
  throw new Error(envelope?.error || fallback);
}

export const exportServerBackupBridge = () => dataOrThrow(backupExportServer(), 'Failed to export database backup');
export const restoreServerBackupBridge = (server: JsonValue) =>
  dataOrThrow(backupRestoreServer({ payload: server }), 'Failed to restore database backup');
