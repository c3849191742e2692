// What a restore into the owner's school brings back, read before it is
// written: the records the native preview names as revived (they come back on
// every device of the school, a record the school deleted since the backup
// included), by collection, with the names the backup file gives them.
import type { JsonValue } from '../../../api/commands.generated';
import { isRecord, type Row } from '../../../api/answers';
import { idText, text } from '../../../ui/format/recordText';
import { previewServerBackupBridge } from '../api';
import type { RestoreTotals } from '../types';
import { restorableBackup, type BackupFile } from './backupFile';

export interface RevivedCollection {
  collection: string;
  /** The collection as a reader names it: "school_fee_invoices" reads "fee invoices". */
  label: string;
  count: number;
  /** The records' names, where the backup gives one. */
  names: string[];
}

/** An id as the native side answers it: in lower case. */
const idKey = (value: unknown): string => idText(value).trim().toLowerCase();

const trimmed = (value: unknown) => text(value).trim();

/** A person by first and last name (a member else by e-mail), else the record's name, title or number. */
function recordName(record: Row): string {
  const person = [trimmed(record.firstName), trimmed(record.lastName)].filter(Boolean).join(' ');
  return (
    person || trimmed(record.name) || trimmed(record.title) || trimmed(record.invoiceNumber) || trimmed(record.invoiceId) || trimmed(record.email)
  );
}

/** The id the native side names a record by: its `_id`, else (a member's users document) its `id`. */
const recordId = (record: Row): string => idKey(record._id ?? record.id);

export const collectionLabel = (collection: string) => collection.replace(/^school_/, '').replace(/_/g, ' ');

export function revivedCollections(backup: BackupFile, revived: RestoreTotals['revived']): RevivedCollection[] {
  const byId = new Map<string, Row>();
  for (const records of Object.values(backup.server.files ?? {})) {
    for (const record of Array.isArray(records) ? records : []) {
      const id = isRecord(record) ? recordId(record) : '';
      if (id !== '' && isRecord(record) && !byId.has(id)) byId.set(id, record);
    }
  }
  return Object.entries(revived ?? {})
    .filter(([, ids]) => ids.length > 0)
    .map(([collection, ids]) => ({
      collection,
      label: collectionLabel(collection),
      count: ids.length,
      names: ids.map((id) => byId.get(id.toLowerCase())).map((record) => (record ? recordName(record) : '')).filter(Boolean),
    }));
}

/** Asks the native half what the restore would do; nothing is written. */
export async function previewBackupRestore(backup: unknown, passphrase: string | null): Promise<RestoreTotals> {
  return previewServerBackupBridge(restorableBackup(backup).server as unknown as JsonValue, passphrase);
}
