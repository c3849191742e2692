// The one line a finished restore shows the user: what came in, what was
// already there, and what was refused and why.
import { finiteOr0 } from '../../../ui/format/numbers';
import type { AddedSkipped } from '../types';
import type { RestoreResult } from './backupFile';

/** "N <added>, M skipped", with ", R refused" when any was. */
function counted(counts: AddedSkipped | undefined, added: string): string {
  const refused = finiteOr0(counts?.refused);
  return `${finiteOr0(counts?.added)} ${added}, ${finiteOr0(counts?.skipped)} skipped${refused ? `, ${refused} refused` : ''}`;
}

export function describeRestoreResult(result: RestoreResult): string {
  const { localStorage, files } = result.client;
  const parts = [`Browser data: ${finiteOr0(localStorage.added)} added, ${finiteOr0(localStorage.skipped)} skipped`];
  const fileCounts = Object.values(files ?? {});
  const filesAdded = fileCounts.reduce((sum, file) => sum + finiteOr0(file.added), 0);
  const filesSkipped = fileCounts.reduce((sum, file) => sum + finiteOr0(file.skipped), 0);
  if (filesAdded !== 0 || filesSkipped !== 0) parts.push(`Offline files: ${filesAdded} records added, ${filesSkipped} skipped`);
  const { totals, secrets, accounts, schools } = result.server;
  parts.push(`Database: ${counted(totals, 'records added')}`);
  for (const school of schools ?? []) {
    const name = school.name || school.id;
    if (school.restored === 'whole') parts.push(`${name} brought to this device: its members sign in with their own passwords`);
    if (school.restored === 'refused') parts.push(`${name} not restored: ${school.reason ?? 'refused'}`);
    if (school.restored === 'claimed') {
      const rejoin = school.mustJoinAgain ?? [];
      parts.push(`${name} is yours on this device${rejoin.length ? `; to join again: ${rejoin.join(', ')}` : ''}`);
    }
  }
  if (accounts && finiteOr0(accounts.added) + finiteOr0(accounts.skipped) + finiteOr0(accounts.refused) > 0) {
    parts.push(`Accounts: ${counted(accounts, 'added')}`);
  }
  if (secrets?.skipped === true) parts.push('Encrypted login secrets kept (already on disk)');
  if (secrets?.applied === true) parts.push('Encrypted login secrets restored');
  return parts.join(' · ');
}
