// The logs page's search and status filter over the loaded entries.
import { matchesSearch } from '../../../ui/format/recordText';
import type { Row } from '../../../api/answers';

export type SyncStatusFilter = 'all' | 'success' | 'failed' | 'skipped';

export const STATUS_FILTERS: readonly [SyncStatusFilter, string][] = [
  ['success', 'Success'],
  ['failed', 'Failed'],
  ['skipped', 'Skipped'],
];

export const SYNC_LOG_SEARCH_KEYS = ['operation', 'collection', 'error'] as const;
export const QUEUE_SEARCH_KEYS = ['collection', 'operation', 'error'] as const;
export const AUDIT_SEARCH_KEYS = ['action', 'resource', 'resourceId', 'actorName', 'actorId'] as const;

type Entry = object;
const asRow = (entry: Entry) => entry as Row;

export function syncLogsShown<T extends Entry>(entries: readonly T[], status: SyncStatusFilter, search: string): T[] {
  return entries.filter((entry) => (status === 'all' || asRow(entry).status === status) && matchesSearch(search, SYNC_LOG_SEARCH_KEYS.map((key) => asRow(entry)[key])));
}

export const searched = <T extends Entry>(entries: readonly T[], search: string, keys: readonly string[]): T[] =>
  entries.filter((entry) => matchesSearch(search, keys.map((key) => asRow(entry)[key])));

export interface SyncFigures {
  succeeded: number;
  failed: number;
  queued: number;
}

export function syncFigures(logs: readonly Entry[], queue: readonly Entry[]): SyncFigures {
  return {
    succeeded: logs.filter((entry) => asRow(entry).status === 'success').length,
    failed: logs.filter((entry) => asRow(entry).status === 'failed').length,
    queued: queue.length,
  };
}
