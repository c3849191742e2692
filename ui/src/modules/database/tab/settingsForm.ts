// The settings form of the database tab: its values before the first load,
// the modes it offers, and how a loaded settings document fills it.
import type { JsonObject } from '../../../api/commands.generated';
import type { DatabaseMode, DatabaseSettingsView } from '../types';
import type { Row } from '../../../api/answers';

export interface DatabaseSettingsForm {
  mode: string;
  databaseName: string;
  collectionPrefix: string;
  sslEnabled: boolean;
  connectionTimeoutMs: number;
  autoConnect: boolean;
  autoSync: boolean;
  syncIntervalSeconds: number;
  retryAttempts: number;
  syncOnStartup: boolean;
  syncOnShutdown: boolean;
  syncAfterSave: boolean;
  backgroundSync: boolean;
  /** Absent until typed: the stored secrets are never sent back to the page. */
  mongoUri?: string;
  mongoUsername?: string;
  mongoPassword?: string;
}

export const INITIAL_FORM: DatabaseSettingsForm = {
  mode: 'local', databaseName: 'starlingoak', collectionPrefix: '', sslEnabled: true, connectionTimeoutMs: 10000, autoConnect: true,
  autoSync: true, syncIntervalSeconds: 300, retryAttempts: 5, syncOnStartup: true, syncOnShutdown: false, syncAfterSave: true,
  backgroundSync: true,
};

export const DATABASE_MODES: readonly { value: DatabaseMode; label: string; description: string }[] = [
  { value: 'local', label: 'Local Database', description: 'Encrypted JSON on this device. No internet required. Fastest option.' },
  { value: 'mongodb', label: 'MongoDB', description: 'Store records directly in MongoDB. Local storage used only for caching.' },
  { value: 'hybrid', label: 'Hybrid Sync', description: 'Offline-first with automatic background sync to MongoDB when online.' },
];

export const SWITCHES: readonly { key: 'sslEnabled' | 'autoConnect' | 'autoSync' | 'backgroundSync' | 'syncOnStartup' | 'syncAfterSave'; label: string }[] = [
  { key: 'sslEnabled', label: 'SSL enabled' },
  { key: 'autoConnect', label: 'Auto connect' },
  { key: 'autoSync', label: 'Auto sync' },
  { key: 'backgroundSync', label: 'Background sync' },
  { key: 'syncOnStartup', label: 'Sync on startup' },
  { key: 'syncAfterSave', label: 'Sync after save' },
];

export const NUMBER_FIELDS: readonly { key: 'connectionTimeoutMs' | 'syncIntervalSeconds' | 'retryAttempts'; label: string }[] = [
  { key: 'connectionTimeoutMs', label: 'Connection timeout (ms)' },
  { key: 'syncIntervalSeconds', label: 'Sync interval (seconds)' },
  { key: 'retryAttempts', label: 'Retry attempts' },
];

const COPIED = [
  'mode', 'databaseName', 'sslEnabled', 'connectionTimeoutMs', 'autoConnect', 'autoSync', 'syncIntervalSeconds', 'retryAttempts',
  'syncOnStartup', 'syncOnShutdown', 'syncAfterSave', 'backgroundSync',
] as const;

/** The form after a load: the stored values, the connection and credentials as typed. */
export function formWithLoaded(form: DatabaseSettingsForm, loaded: DatabaseSettingsView): DatabaseSettingsForm {
  const next: DatabaseSettingsForm = { ...form, collectionPrefix: typeof loaded.collectionPrefix === 'string' ? loaded.collectionPrefix : '' };
  for (const key of COPIED) {
    const value = loaded[key];
    if (typeof value === typeof INITIAL_FORM[key]) (next as unknown as Row)[key] = value;
  }
  return next;
}

/** The whole form as the save's input; untyped secrets stay out. */
export function settingsInput(form: DatabaseSettingsForm): JsonObject {
  const input: JsonObject = {};
  for (const [key, value] of Object.entries(form)) if (value !== undefined) input[key] = value;
  return input;
}

/** The tab's own timer period: the interval, never under a minute. */
export const autoSyncPeriodMs = (form: DatabaseSettingsForm) => Math.max(60, form.syncIntervalSeconds) * 1000;

/** Whether the tab's automatic runs apply to the form as it stands. */
export const autoSyncApplies = (form: DatabaseSettingsForm) => form.mode === 'hybrid' && form.autoSync;
