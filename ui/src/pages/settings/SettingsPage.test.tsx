import { fireEvent, screen, within } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { SettingsPage } from './SettingsPage';

const nothing = 'Nothing was restored. Oak: the backup was made by an earlier release and holds no accounts: sign up on this device with the e-mail of its owner (head@oak.example), then restore it again to claim the school.';
const backupText = JSON.stringify({
  format: 'starlingoak-backup', version: 1, exportedAt: '2026-12-15T10:00:00.000Z', app: 'starlingoakerp',
  client: { localStorage: {}, files: {} }, server: { dbName: 'starlingoak', files: {}, secrets: null },
});

describe('the settings page', () => {
  afterEach(() => delete window.webkit);

  it('shows a restore that brought nothing beside its button as a warning, never as complete', async () => {
    installFakeBridge({ backup_restore_server_cmd: () => ({ success: false, error: nothing }) });
    renderPage(<SettingsPage />);
    expect(screen.getByTestId('backup-file-chooser').getAttribute('accept')?.split(',')).toEqual(expect.arrayContaining(['.oak', 'application/octet-stream']));
    fireEvent.change(screen.getByTestId('backup-file-chooser'), { target: { files: [new File([backupText], 'oak.oak')] } });
    const warning = await screen.findByText(`Restore failed: ${nothing}`);
    const alert = warning.closest('[role="alert"]') as HTMLElement;
    expect(alert.className).toContain('Warning');
    const card = screen.getByRole('button', { name: 'Restore from .oak' }).closest('.MuiCard-root') as HTMLElement;
    expect(within(card).getByText(`Restore failed: ${nothing}`)).toBe(warning);
    expect(screen.queryByText(/Restore complete/)).toBeNull();
  });
});
