// The ".oak" backup file: the pages' own "offline_" data and the native half
// (the school's records, its members' accounts sealed with the owner's
// passphrase, the encrypted sign-in record) in one JSON document, and its
// restore, which merges and never overwrites.
import type { JsonValue } from '../../../api/commands.generated';
import { saveTextFile } from '../../../ui/download/downloadCsv';
import { todayUtc } from '../../../ui/format/recordText';
import { offlineStore, type OfflineStore } from '../../offline/OfflineStore';
import { exportServerBackupBridge, restoreServerBackupBridge } from '../api';
import type { AddedSkipped, RestoreTotals, ServerBackup } from '../types';
import { mergeBackupValue } from './backupMerge';
import { isRecord, type Row } from '../../../api/answers';

export const BACKUP_FORMAT = 'starlingoak-backup';
export const BACKUP_VERSION = 1;
export const BACKUP_CANCELLED = 'Backup cancelled';
/** Only the pages' own data travels: other keys (script approvals, theme) stay the device's. */
export const CLIENT_KEY_PREFIX = 'offline_';

export interface BackupFile {
  format: string;
  version: number;
  exportedAt: string;
  app: string;
  client: { localStorage?: Row; files?: Row };
  server: ServerBackup;
}

export interface RestoreResult {
  client: { localStorage: AddedSkipped; files: Record<string, AddedSkipped> };
  server: RestoreTotals;
}

export interface SaveResult {
  savedAs: string;
  usedSavePicker: boolean;
}

/**
 * What a backup chooser offers: ".oak" files and JSON copies. The window's
 * chooser filters by content type alone, where a file of a name it does not
 * know (".oak") is "application/octet-stream": without that type it hides them.
 */
export const BACKUP_FILE_TYPES = '.oak,application/json,application/octet-stream';

export const defaultBackupName = () => `starlingoak-${todayUtc()}.oak`;

/** The stored text as JSON, or the text itself where it is not JSON. */
function parsedOrText(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

function clientKeys(storage: Storage): string[] {
  const keys: string[] = [];
  for (let i = 0; i < storage.length; i++) {
    const key = storage.key(i);
    if (key !== null && key.startsWith(CLIENT_KEY_PREFIX)) keys.push(key);
  }
  return keys;
}

/** The shortest passphrase a backup's sealed accounts take, in characters. */
export const MIN_PASSPHRASE_LENGTH = 8;
export const passphraseLength = (passphrase: string) => [...passphrase].length;

/** A backup whose members' accounts are sealed: its restore needs the passphrase it was made with. */
export const needsPassphrase = (backup: BackupFile) => typeof backup.server.accounts === 'object' && backup.server.accounts !== null;

export async function createBackupFile(
  passphrase: string, storage: Storage = window.localStorage, store: OfflineStore = offlineStore,
): Promise<BackupFile> {
  const server = await exportServerBackupBridge(passphrase);
  const localStorage: Row = {};
  for (const key of clientKeys(storage)) localStorage[key] = parsedOrText(storage.getItem(key) ?? '');
  const files: Row = {};
  for (const name of await store.listFiles()) {
    const value = await store.loadFromFile(name);
    if (value !== null) files[name] = value;
  }
  return {
    format: BACKUP_FORMAT, version: BACKUP_VERSION, exportedAt: new Date().toISOString(), app: 'starlingoakerp',
    client: { localStorage, files }, server,
  };
}

interface SavePickerWindow {
  showSaveFilePicker?: (options: unknown) => Promise<{ name?: string; createWritable: () => Promise<{ write: (data: Blob) => Promise<void>; close: () => Promise<void> }> }>;
}

export async function saveBackupFile(backup: BackupFile, name?: string): Promise<SaveResult> {
  const given = name || defaultBackupName();
  const fileName = given.endsWith('.oak') ? given : `${given}.oak`;
  const text = JSON.stringify(backup, null, 2);
  const picker = (window as SavePickerWindow).showSaveFilePicker;
  if (picker) {
    try {
      const handle = await picker({
        suggestedName: fileName,
        types: [{ description: 'Starling Oak backup', accept: { 'application/json': ['.oak'] } }],
      });
      const writable = await handle.createWritable();
      await writable.write(new Blob([text], { type: 'application/json' }));
      await writable.close();
      return { savedAs: handle.name || fileName, usedSavePicker: true };
    } catch (error) {
      if (error instanceof DOMException && error.name === 'AbortError') throw new Error(BACKUP_CANCELLED);
      console.warn('Save file picker failed, using download fallback:', error);
    }
  }
  saveTextFile(fileName, text, 'application/json');
  return { savedAs: fileName, usedSavePicker: false };
}

const isPresent = (value: unknown) => Boolean(value);

export function isBackupFile(value: unknown): value is BackupFile {
  if (typeof value !== 'object' || value === null) return false;
  const file = value as Partial<BackupFile>;
  return file.format === BACKUP_FORMAT && typeof file.version === 'number' && isPresent(file.client) && isPresent(file.server);
}

export async function readBackupFile(file: File): Promise<BackupFile> {
  if (!file.name.toLowerCase().endsWith('.oak')) throw new Error('Please choose a .oak backup file');
  let parsed: unknown;
  try {
    parsed = JSON.parse(await file.text());
  } catch {
    throw new Error('Backup file is not valid JSON');
  }
  if (!isBackupFile(parsed)) throw new Error('Unrecognized .oak backup format');
  return parsed;
}

const membersOf = (value: unknown): [string, unknown][] =>
  isRecord(value) ? Object.entries(value) : [];

/**
 * Restores by merging. The native half runs first, so a caller it refuses
 * (not the owner, a wrong passphrase) changes nothing on the device; then
 * only the pages' own "offline_" keys are written, so a crafted file cannot
 * plant other settings.
 */
/** The backup, when this app can restore it; fails saying why not. */
export function restorableBackup(backup: unknown): BackupFile {
  if (!isBackupFile(backup)) throw new Error('Invalid .oak backup file');
  if (backup.version > BACKUP_VERSION) throw new Error(`Backup version ${backup.version} is newer than this app supports`);
  return backup;
}

export async function restoreBackupFile(
  given: unknown, passphrase: string | null = null, storage: Storage = window.localStorage, store: OfflineStore = offlineStore,
): Promise<RestoreResult> {
  const backup = restorableBackup(given);
  const server = await restoreServerBackupBridge(backup.server as unknown as JsonValue, passphrase);

  const localTotals: AddedSkipped = { added: 0, skipped: 0 };
  for (const [key, incoming] of membersOf(backup.client.localStorage)) {
    if (!key.startsWith(CLIENT_KEY_PREFIX)) continue;
    const stored = storage.getItem(key);
    const merged = mergeBackupValue(stored === null ? undefined : parsedOrText(stored), incoming);
    storage.setItem(key, typeof merged.value === 'string' ? merged.value : JSON.stringify(merged.value));
    localTotals.added += merged.added;
    localTotals.skipped += merged.skipped;
  }

  const files: Record<string, AddedSkipped> = {};
  for (const [name, incoming] of membersOf(backup.client.files)) {
    const merged = mergeBackupValue(await store.loadFromFile(name), incoming);
    await store.saveToFile(name, merged.value);
    files[name] = { added: merged.added, skipped: merged.skipped };
  }
  return { client: { localStorage: localTotals, files }, server };
}
