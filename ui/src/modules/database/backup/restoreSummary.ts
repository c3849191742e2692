// The one line a finished restore shows the user.
import { finiteOr0 } from '../../../ui/format/numbers';
import type { RestoreResult } from './backupFile';

export function describeRestoreResult(result: RestoreResult): string {
  const { localStorage, files } = result.client;
  const parts = [`Browser data: ${finiteOr0(localStorage.added)} added, ${finiteOr0(localStorage.skipped)} skipped`];
  const fileCounts = Object.values(files ?? {});
  const filesAdded = fileCounts.reduce((sum, file) => sum + finiteOr0(file.added), 0);
  const filesSkipped = fileCounts.reduce((sum, file) => sum + finiteOr0(file.skipped), 0);
  if (filesAdded !== 0 || filesSkipped !== 0) parts.push(`Offline files: ${filesAdded} records added, ${filesSkipped} skipped`);
  const { totals, secrets } = result.server;
  parts.push(`Database: ${finiteOr0(totals?.added)} records added, ${finiteOr0(totals?.skipped)} skipped`);
  if (secrets?.skipped === true) parts.push('Encrypted login secrets kept (already on disk)');
  if (secrets?.applied === true) parts.push('Encrypted login secrets restored');
  return parts.join(' · ');
}
