import { fireEvent, screen, waitFor } from '@testing-library/react';
import { installFakeBridge, type FakeHandler } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { DatabaseSection } from './DatabaseSection';
import type { Row } from '../../api/answers';

const status = {
  mode: 'hybrid', mongoConnected: true, internetOnline: true, lastSyncAt: null, lastSyncError: null, pendingCount: 2, syncedCount: 4,
  failedCount: 1, queueSize: 2, totalLocalRecords: 17, syncInProgress: false, deviceId: 'dev-1',
  serverTime: null, clockOffsetMs: null, clockWarning: null,
};

function bridgeWith(mode: string, extra: Record<string, FakeHandler> = {}) {
  return installFakeBridge({
    database_get_settings_cmd: () => ({ success: true, data: { mode, databaseName: 'school', collectionPrefix: null, hasMongoUri: true, mongoUriMasked: 'mongodb://***@db.test' } }),
    database_get_sync_status_cmd: () => ({ success: true, data: { ...status, mode } }),
    database_list_logs_cmd: () => ({ success: true, data: [] }),
    ...extra,
  });
}

const called = (bridge: ReturnType<typeof installFakeBridge>, command: string) => bridge.calls.filter((c) => c.command === command);

describe('DatabaseSection', () => {
  afterEach(() => {
    delete window.webkit;
  });

  it('runs a full synchronisation and reloads the status after it', async () => {
    const bridge = bridgeWith('hybrid', {
      database_sync_now_cmd: () => ({ success: true, data: { pushed: 3, pulled: 2, failed: 0, conflicts: 0, durationMs: 9, lastSyncAt: 'x', failedRecords: [] } }),
    });
    renderPage(<DatabaseSection />);
    await screen.findByText('17');
    expect(screen.getByText('URI: mongodb://***@db.test')).toBeTruthy();
    const before = called(bridge, 'database_get_sync_status_cmd').length;
    fireEvent.click(screen.getByRole('button', { name: 'Sync now' }));
    await screen.findByText('Sync complete — pushed 3, pulled 2, failed 0');
    await waitFor(() => expect(called(bridge, 'database_get_sync_status_cmd').length).toBeGreaterThan(before));
  });

  it('enables cancel only while its own run is under way, and shows the cancelled run\'s text', async () => {
    let finish: (answer: unknown) => void = () => undefined;
    const bridge = bridgeWith('hybrid', {
      database_sync_now_cmd: () => new Promise((resolve) => { finish = resolve; }),
      database_cancel_sync_cmd: () => ({ success: true, data: { cancelled: true } }),
    });
    renderPage(<DatabaseSection />);
    await screen.findByText('17');
    const cancel = screen.getByRole('button', { name: 'Cancel sync' }) as HTMLButtonElement;
    expect(cancel.disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Sync now' }));
    await waitFor(() => expect(cancel.disabled).toBe(false));
    expect((screen.getByRole('button', { name: 'Push to MongoDB' }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(cancel);
    await waitFor(() => expect(called(bridge, 'database_cancel_sync_cmd')).toHaveLength(1));
    finish({ success: false, error: 'Sync cancelled' });
    await screen.findByText('Sync cancelled');
    await waitFor(() => expect(cancel.disabled).toBe(true));
  });

  it('shows the server time of the last run and warns of a device clock far from it', async () => {
    const warning = "This device's clock is 183 days behind the server's (server time 2026-12-17T06:00:00.000Z): set it right.";
    installFakeBridge({
      database_get_settings_cmd: () => ({ success: true, data: { mode: 'hybrid', databaseName: 'school', collectionPrefix: null, hasMongoUri: true, mongoUriMasked: 'x' } }),
      database_get_sync_status_cmd: () => ({
        success: true,
        data: { ...status, serverTime: '2026-12-17T06:00:00.000Z', clockOffsetMs: -15811200000, clockWarning: warning },
      }),
      database_list_logs_cmd: () => ({ success: true, data: [] }),
    });
    renderPage(<DatabaseSection />);
    expect(await screen.findByText('2026-12-17T06:00:00.000Z')).toBeTruthy();
    expect(screen.getByRole('alert').textContent).toContain(warning);
  });

  it('hides the MongoDB parts in local mode but keeps the export card', async () => {
    bridgeWith('local');
    renderPage(<DatabaseSection />);
    await screen.findByText('Encrypted JSON on this device. No internet required. Fastest option.');
    expect(screen.queryByText('MongoDB configuration')).toBeNull();
    expect(screen.queryByText('Synchronization')).toBeNull();
    expect(screen.getByRole('button', { name: 'Export local JSON' })).toBeTruthy();
  });

  it('shows a failed test with its text and saves the form without untyped secrets', async () => {
    const bridge = bridgeWith('mongodb', {
      database_test_connection_cmd: () => ({ success: false, error: 'No MongoDB connection string configured' }),
      database_save_settings_cmd: () => ({ success: true, data: { mode: 'mongodb' } }),
    });
    renderPage(<DatabaseSection />);
    await screen.findByText('MongoDB configuration');
    fireEvent.click(screen.getByRole('button', { name: 'Test connection' }));
    await screen.findByText('❌ No MongoDB connection string configured');
    expect(called(bridge, 'database_test_connection_cmd')[0].args).toEqual({ uriOverride: null });

    fireEvent.change(screen.getByLabelText('Sync interval (seconds)'), { target: { value: '' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save settings' }));
    await screen.findByText('Database settings saved');
    const input = called(bridge, 'database_save_settings_cmd')[0].args.input as Row;
    expect(input).toMatchObject({ mode: 'mongodb', databaseName: 'school', collectionPrefix: '', syncIntervalSeconds: 300 });
    expect(Object.keys(input)).not.toContain('mongoPassword');
  });
});
