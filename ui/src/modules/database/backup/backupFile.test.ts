// @vitest-environment jsdom
import { installFakeBridge } from '../../../test/fakeBridge';
import { isBackupFile, readBackupFile, restoreBackupFile, type BackupFile } from './backupFile';

const totals = { files: {}, secrets: { applied: false, skipped: false }, totals: { added: 0, skipped: 0 } };

function backupOf(client: BackupFile['client'], version = 1): BackupFile {
  return {
    format: 'starlingoak-backup', version, exportedAt: '2026-12-15T10:00:00.000Z', app: 'starlingoakerp',
    client, server: { dbName: 'starlingoak', files: {}, secrets: null },
  };
}

describe('restoreBackupFile', () => {
  afterEach(() => {
    delete window.webkit;
    localStorage.clear();
  });

  it('writes nothing on the device when the native restore is refused', async () => {
    installFakeBridge({
      backup_restore_server_cmd: () => ({ success: false, error: 'Only the organisation owner can perform this action' }),
    });
    const backup = backupOf({ localStorage: { offline_queue: [{ id: 'q1' }] }, files: { 'a.json': [1] } });
    await expect(restoreBackupFile(backup)).rejects.toThrow('Only the organisation owner can perform this action');
    expect(localStorage.length).toBe(0);
  });

  it('merges only the pages\' own keys, after the native half', async () => {
    const bridge = installFakeBridge({ backup_restore_server_cmd: () => ({ success: true, data: totals }) });
    localStorage.setItem('offline_queue', JSON.stringify([{ id: 'q1', v: 'mine' }]));
    localStorage.setItem('offline_note', 'not json');
    const backup = backupOf({
      localStorage: {
        offline_queue: [{ id: 'q1', v: 'theirs' }, { id: 'q2' }],
        offline_note: 'other',
        offline_title: 'bare text',
        'starlingoak-approved-scripts': { planted: true },
      },
      files: { 'a.json': [{ _id: 'x' }] },
    });
    const result = await restoreBackupFile(backup);
    expect(bridge.calls.map((c) => c.command)).toEqual(['backup_restore_server_cmd']);
    expect(bridge.calls[0].args).toEqual({ payload: backup.server, passphrase: null });
    expect(JSON.parse(localStorage.getItem('offline_queue') ?? '')).toEqual([{ id: 'q1', v: 'mine' }, { id: 'q2' }]);
    expect(localStorage.getItem('offline_note')).toBe('not json');
    expect(localStorage.getItem('offline_title')).toBe('bare text');
    expect(localStorage.getItem('starlingoak-approved-scripts')).toBeNull();
    expect(JSON.parse(localStorage.getItem('offline_file_a.json') ?? '')).toEqual([{ _id: 'x' }]);
    expect(result.client).toEqual({ localStorage: { added: 2, skipped: 2 }, files: { 'a.json': { added: 1, skipped: 0 } } });
    expect(result.server).toEqual(totals);
  });

  it.each([
    ['a file of another shape', { format: 'other' }, 'Invalid .oak backup file'],
    ['a newer version', backupOf({}, 2), 'Backup version 2 is newer than this app supports'],
  ])('refuses %s before any call', async (_, backup, message) => {
    const bridge = installFakeBridge({});
    await expect(restoreBackupFile(backup)).rejects.toThrow(message);
    expect(bridge.calls).toEqual([]);
  });
});

describe('readBackupFile', () => {
  const fileOf = (name: string, text: string) => new File([text], name);

  it.each([
    ['a JSON file name', fileOf('backup.json', JSON.stringify(backupOf({}))), 'Please choose a .oak backup file'],
    ['text that is not JSON', fileOf('b.oak', '{'), 'Backup file is not valid JSON'],
    ['a version given as text', fileOf('b.oak', JSON.stringify({ ...backupOf({}), version: '1' })), 'Unrecognized .oak backup format'],
  ])('refuses %s', async (_, file, message) => {
    await expect(readBackupFile(file)).rejects.toThrow(message);
  });

  it('reads a backup whatever the case of its extension', async () => {
    const backup = backupOf({});
    await expect(readBackupFile(fileOf('Backup.OAK', JSON.stringify(backup)))).resolves.toEqual(backup);
    expect(isBackupFile({ ...backup, client: {} })).toBe(true);
    expect(isBackupFile({ ...backup, server: 0 })).toBe(false);
  });
});
