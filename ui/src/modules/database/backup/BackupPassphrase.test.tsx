import { fireEvent, screen, waitFor } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { AdminBackupTab } from './AdminBackupTab';
import { RestoreBeforeSignIn } from './RestoreBeforeSignIn';

const sealed = { count: 2, kdf: 'scrypt', ln: 15, r: 8, p: 1, salt: 's', iv: 'i', tag: 't', data: 'd' };
const restored = {
  files: {}, accounts: { added: 2, skipped: 0, refused: 0 }, secrets: { applied: false, skipped: false },
  schools: [{ id: 'org1', name: 'Oak', restored: 'whole' }], totals: { added: 39, skipped: 0, refused: 0 },
};
const backupText = JSON.stringify({
  format: 'starlingoak-backup', version: 1, exportedAt: '2026-12-15T10:00:00.000Z', app: 'starlingoakerp',
  client: { localStorage: {}, files: {} }, server: { dbName: 'starlingoak', files: {}, secrets: null, accounts: sealed },
});

type PickerWindow = { showSaveFilePicker?: unknown };

describe('the backup passphrase', () => {
  afterEach(() => {
    delete window.webkit;
    delete (window as PickerWindow).showSaveFilePicker;
  });

  it('is typed twice, eight characters at least, before the backup is made with it', async () => {
    const written: Blob[] = [];
    (window as PickerWindow).showSaveFilePicker = async () => ({
      name: 'oak.oak',
      createWritable: async () => ({ write: async (data: Blob) => void written.push(data), close: async () => undefined }),
    });
    const bridge = installFakeBridge({
      backup_export_server_cmd: () => ({ success: true, data: { dbName: 'starlingoak', files: { 'a.json': [] }, secrets: null, accounts: sealed } }),
    });
    renderPage(<AdminBackupTab />);
    fireEvent.click(screen.getByRole('button', { name: 'Backup to .oak file' }));
    const save = screen.getByRole('button', { name: 'Back up' }) as HTMLButtonElement;
    const [first, second] = [screen.getByLabelText('Backup passphrase'), screen.getByLabelText('Repeat the passphrase')];
    for (const [typed, repeated] of [['seven77', 'seven77'], ['eight888', ''], ['eight888', 'eight88']]) {
      fireEvent.change(first, { target: { value: typed } });
      fireEvent.change(second, { target: { value: repeated } });
      expect(save.disabled).toBe(true);
    }
    expect(screen.getByText('The two passphrases differ')).toBeTruthy();
    fireEvent.change(second, { target: { value: 'eight888' } });
    fireEvent.click(save);
    await screen.findByText('Backup saved to oak.oak — 1 database file(s), 2 sealed account(s), 0 browser store key(s)');
    expect(bridge.calls).toEqual([{ command: 'backup_export_server_cmd', args: { passphrase: 'eight888' } }]);
    expect(written).toHaveLength(1);
  });

  it('opens a backup\'s sealed accounts before anyone signs in, and the summary names the school brought in', async () => {
    const bridge = installFakeBridge({ backup_restore_server_cmd: () => ({ success: true, data: restored }) });
    const onRestored = vi.fn();
    renderPage(<RestoreBeforeSignIn onRestored={onRestored} />);
    // The window's chooser knows ".oak" files only as files of an unknown type.
    expect(screen.getByTestId('sign-in-backup-chooser').getAttribute('accept')?.split(',')).toEqual(expect.arrayContaining(['.oak', 'application/octet-stream']));
    fireEvent.change(screen.getByTestId('sign-in-backup-chooser'), { target: { files: [new File([backupText], 'oak.oak')] } });
    fireEvent.change(await screen.findByLabelText('Backup passphrase'), { target: { value: 'the old one' } });
    fireEvent.click(screen.getByRole('button', { name: 'Restore' }));
    await screen.findByText(
      'Restore complete (existing data kept): Browser data: 0 added, 0 skipped · Database: 39 records added, 0 skipped'
        + ' · Oak brought to this device: its members sign in with their own passwords · Accounts: 2 added, 0 skipped',
    );
    expect(bridge.calls[0].args.passphrase).toBe('the old one');
    await waitFor(() => expect(onRestored).toHaveBeenCalled());
  });
});
