// The shapes the database and backup commands answer, as the pages read them.
import type { JsonValue } from '../../api/commands.generated';

export type DatabaseMode = 'local' | 'mongodb' | 'hybrid';

/** The organisation's settings in public form: no secret, only whether one is stored. */
export interface DatabaseSettingsView {
  mode?: string;
  databaseName?: string;
  collectionPrefix?: string | null;
  sslEnabled?: boolean;
  connectionTimeoutMs?: number;
  autoConnect?: boolean;
  autoSync?: boolean;
  syncIntervalSeconds?: number;
  retryAttempts?: number;
  syncOnStartup?: boolean;
  syncOnShutdown?: boolean;
  syncAfterSave?: boolean;
  backgroundSync?: boolean;
  hasMongoUri?: boolean;
  mongoUriMasked?: string;
  deviceId?: JsonValue;
  [key: string]: JsonValue | undefined;
}

export interface ConnectionTestResult {
  success: boolean;
  message: string;
  latencyMs?: number;
}

export interface SyncStatus {
  mode: string;
  mongoConnected: boolean;
  internetOnline: boolean;
  lastSyncAt: string | null;
  lastSyncError: string | null;
  pendingCount: number;
  syncedCount: number;
  failedCount: number;
  queueSize: number;
  totalLocalRecords: number;
  syncInProgress: boolean;
  deviceId: JsonValue;
}

export interface SyncRunResult {
  pushed: number;
  pulled: number;
  failed: number;
  conflicts: number;
  durationMs: number;
  lastSyncAt: string;
}

export interface SyncLogEntry {
  _id?: string;
  operation?: string;
  collection?: string;
  status?: string;
  durationMs?: JsonValue;
  recordsAffected?: JsonValue;
  error?: string;
  orgId?: string;
  timestamp?: string;
}

export interface SyncQueueEntry {
  _id?: string;
  collection?: string;
  operation?: string;
  documentId?: string;
  status?: string;
  retryCount?: number;
  error?: string;
  createdAt?: string;
  lastAttemptAt?: string;
}

export interface ImportAnswer {
  imported?: number;
}

/** The native half of a backup file: the store's files and the sealed sign-in record. */
export interface ServerBackup {
  dbName: string;
  files: Record<string, JsonValue>;
  secrets: JsonValue;
}

export interface AddedSkipped {
  added: number;
  skipped: number;
}

export interface RestoreTotals {
  files: Record<string, AddedSkipped>;
  secrets: { applied: boolean; skipped: boolean };
  totals: AddedSkipped;
}
