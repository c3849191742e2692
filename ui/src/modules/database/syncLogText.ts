// How the database pages show log and queue entries, and the saved CSV.
import { saveTextFile } from '../../ui/download/downloadCsv';
import { todayUtc } from '../../ui/format/recordText';
import { settled } from '../../ui/data/settled';
import { exportSyncLogs } from './api';
import type { Row } from '../../api/answers';

/** A stored figure as text; "—" when there is none. */
export const figureText = (value: unknown): string =>
  value === undefined || value === null || value === '' ? '—' : typeof value === 'string' ? value : JSON.stringify(value);

export type StatusColour = 'success' | 'error' | 'warning' | 'default';

/** A log entry's status chip: green for success, red for a failure, amber for a warning (a device clock far off), plain otherwise. */
export const logStatusColour = (status: unknown): StatusColour =>
  status === 'success' ? 'success' : status === 'failed' ? 'error' : status === 'warning' ? 'warning' : 'default';

/**
 * Saves the organisation's log as "sync-logs-<UTC date>.csv" (the native side
 * writes the text); answers the failure's text, or null once offered.
 */
export async function saveSyncLogsCsv(): Promise<string | null> {
  const answer = await settled(exportSyncLogs());
  if (!answer.success || typeof answer.data !== 'string') return answer.error || 'Export failed';
  saveTextFile(`sync-logs-${todayUtc()}.csv`, answer.data, 'text/csv');
  return null;
}

/** A row key: the entry's `_id`, else its `fallback` member and the row number (log entries carry no `_id`). */
export function entryKey(entry: Row, fallback: string, index: number): string {
  if (typeof entry._id === 'string' && entry._id) return entry._id;
  const other = entry[fallback];
  return `${typeof other === 'string' ? other : ''}-${index}`;
}
