import type { RestoreResult } from './backupFile';
import { describeRestoreResult } from './restoreSummary';

const server = (added: number, skipped: number, secrets = { applied: false, skipped: false }) => ({
  files: {}, secrets, totals: { added, skipped },
});

describe('describeRestoreResult', () => {
  it.each<[string, RestoreResult, string]>([
    [
      'no offline files and no secrets',
      { client: { localStorage: { added: 2, skipped: 1 }, files: {} }, server: server(10, 0) },
      'Browser data: 2 added, 1 skipped · Database: 10 records added, 0 skipped',
    ],
    [
      'offline files summed over files',
      {
        client: { localStorage: { added: 0, skipped: 3 }, files: { 'a.json': { added: 1, skipped: 2 }, index: { added: 0, skipped: 1 } } },
        server: server(0, 4, { applied: false, skipped: true }),
      },
      'Browser data: 0 added, 3 skipped · Offline files: 1 records added, 3 skipped · Database: 0 records added, 4 skipped'
        + ' · Encrypted login secrets kept (already on disk)',
    ],
    [
      'files that counted nothing are left out; secrets written',
      { client: { localStorage: { added: 0, skipped: 0 }, files: { 'a.json': { added: 0, skipped: 0 } } }, server: server(1, 1, { applied: true, skipped: false }) },
      'Browser data: 0 added, 0 skipped · Database: 1 records added, 1 skipped · Encrypted login secrets restored',
    ],
    [
      'records refused, a school refused with its reason, and accounts',
      {
        client: { localStorage: { added: 0, skipped: 0 }, files: {} },
        server: {
          ...server(0, 0),
          totals: { added: 0, skipped: 0, refused: 39 },
          accounts: { added: 0, skipped: 0, refused: 2 },
          schools: [{ id: 'org1', name: 'Oak', restored: 'refused', reason: 'the backup holds no account of its owner' }],
        },
      },
      'Browser data: 0 added, 0 skipped · Database: 0 records added, 0 skipped, 39 refused'
        + ' · Oak not restored: the backup holds no account of its owner · Accounts: 0 added, 0 skipped, 2 refused',
    ],
    [
      'a school claimed by its owner, with the members to join again',
      {
        client: { localStorage: { added: 0, skipped: 0 }, files: {} },
        server: {
          ...server(37, 0),
          schools: [{ id: 'org1', name: 'Oak', restored: 'claimed', mustJoinAgain: ['clerk@oak.example', 'bursar@oak.example'] }],
        },
      },
      'Browser data: 0 added, 0 skipped · Database: 37 records added, 0 skipped'
        + ' · Oak is yours on this device; to join again: clerk@oak.example, bursar@oak.example',
    ],
  ])('%s', (_, result, line) => {
    expect(describeRestoreResult(result)).toBe(line);
  });
});
