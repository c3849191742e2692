// The one line a finished restore shows the user.
import { count } from '../../../ui/format/recordText';
import type { RestoreResult } from './backupFile';

export function describeRestoreResult(result: RestoreResult): string {
  const { localStorage, files } = result.client;
  const parts = [`Browser data: ${count(localStorage.added)} added, ${count(localStorage.skipped)} skipped`];
  const fileCounts = Object.values(files ?? {});
  const filesAdded = fileCounts.reduce((sum, file) => sum + count(file.added), 0);
  const filesSkipped = fileCounts.reduce((sum, file) => sum + count(file.skipped), 0);
  if (filesAdded !== 0 || filesSkipped !== 0) parts.push(`Offline files: ${filesAdded} records added, ${filesSkipped} skipped`);
  const { totals, secrets } = result.server;
  parts.push(`Database: ${count(totals?.added)} records added, ${count(totals?.skipped)} skipped`);
  if (secrets?.skipped === true) parts.push('Encrypted login secrets kept (already on disk)');
  if (secrets?.applied === true) parts.push('Encrypted login secrets restored');
  return parts.join(' · ');
}
