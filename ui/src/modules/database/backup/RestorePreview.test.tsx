import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { AdminBackupTab } from './AdminBackupTab';

const ivy = 'aaaaaaaaaaaaaaaaaaaaaaa1';
const ben = 'aaaaaaaaaaaaaaaaaaaaaaa2';
const mark = 'bbbbbbbbbbbbbbbbbbbbbbb1';
const member = 'user_Mem1';
const backupText = JSON.stringify({
  format: 'starlingoak-backup', version: 1, exportedAt: '2026-12-14T10:00:00.000Z', app: 'starlingoakerp',
  client: { localStorage: {}, files: {} },
  server: {
    dbName: 'starlingoak', secrets: null, accounts: null,
    files: {
      // One id as the backup may spell it: an object id in capitals.
      'school_students.json': [{ _id: ivy, firstName: 'Ivy', lastName: 'Moyo' }, { _id: { $oid: ben.toUpperCase() }, firstName: 'Ben' }],
      'school_attendance.json': [{ _id: mark, status: 'late' }],
      // A member's users document is known by its `id`; one without a name reads by its e-mail.
      'users.accounts.json': [{ id: member, email: 'mem@s.test', firstName: '' }],
    },
  },
});
const counts = { added: 3, skipped: 5, refused: 0 };
const answer = (preview: boolean) => ({
  files: {}, secrets: { applied: false, skipped: false }, totals: counts, schools: [],
  revived: { school_students: [ivy, ben], school_attendance: [mark], users: [member] }, ...(preview ? { preview: true } : {}),
});
const choose = () =>
  fireEvent.change(screen.getByTestId('backup-file-chooser'), { target: { files: [new File([backupText], 'oak.oak')] } });

describe('the restore into the school', () => {
  afterEach(() => delete window.webkit);

  it('names what it brings back before it writes, and restores only once the owner confirms', async () => {
    const bridge = installFakeBridge({ backup_restore_server_cmd: (args) => ({ success: true, data: answer(args.preview === true) }) });
    renderPage(<AdminBackupTab />);
    choose();
    const dialog = await screen.findByRole('dialog', { name: 'Bring these records back?' });
    expect(within(dialog).getByText('students: 2')).toBeTruthy();
    expect(within(dialog).getByText('Ivy Moyo, Ben')).toBeTruthy();
    expect(within(dialog).getByText('attendance: 1')).toBeTruthy();
    expect(within(dialog).getByText('users: 1')).toBeTruthy();
    expect(within(dialog).getByText('mem@s.test')).toBeTruthy();
    expect(bridge.calls.map((call) => call.args.preview)).toEqual([true]);

    // Cancelled: nothing more is asked of the native side.
    fireEvent.click(within(dialog).getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(bridge.calls).toHaveLength(1);
    expect(screen.queryByText(/Restore complete/)).toBeNull();

    choose();
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Restore' }));
    await screen.findByText(/^Restore complete \(existing data kept\): .*Database: 3 records added, 5 skipped/);
    expect(bridge.calls.map((call) => call.args.preview)).toEqual([true, true, undefined]);
  });

  it('shows why a restore would bring nothing, without asking', async () => {
    const nothing = 'Nothing was restored. 8 record(s) of the backup are already on this device, kept as they are.';
    const bridge = installFakeBridge({ backup_restore_server_cmd: () => ({ success: false, error: nothing }) });
    renderPage(<AdminBackupTab />);
    choose();
    await screen.findByText(`Restore failed: ${nothing}`);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(bridge.calls).toHaveLength(1);
  });
});
