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

/** The school's half of a backup; the passphrase seals its members' accounts. */
export const exportServerBackupBridge = (passphrase: string) =>
  dataOrThrow(backupExportServer({ passphrase }), 'Failed to export database backup');
/** The passphrase opens the backup's sealed accounts; a backup without accounts needs none. */
export const restoreServerBackupBridge = (server: JsonValue, passphrase?: string | null) =>
  dataOrThrow(backupRestoreServer({ payload: server, passphrase: passphrase ?? null }), 'Failed to restore database backup');
/** What the restore would do, written nowhere: it fails as the restore would. */
export const previewServerBackupBridge = (server: JsonValue, passphrase?: string | null) =>
  dataOrThrow(backupRestoreServer({ payload: server, passphrase: passphrase ?? null, preview: true }), 'Failed to restore database backup');
