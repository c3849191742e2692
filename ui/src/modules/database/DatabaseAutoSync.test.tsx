import { act, render, waitFor } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { DatabaseAutoSync } from './DatabaseAutoSync';

function setOnline(value: boolean) {
  Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => value });
}

const commandsOf = (bridge: ReturnType<typeof installFakeBridge>) => bridge.calls.map((c) => c.command);

describe('DatabaseAutoSync', () => {
  afterEach(() => {
    delete window.webkit;
    setOnline(true);
  });

  it.each([
    [{ mode: 'hybrid', syncOnStartup: true, autoSync: true }, true],
    [{ mode: 'local', syncOnStartup: true, autoSync: true }, false],
    [{ mode: 'hybrid', syncOnStartup: false, autoSync: true }, false],
  ])('start-up run for settings %j: %s', async (settings, runs) => {
    setOnline(true);
    const bridge = installFakeBridge({
      database_get_settings_cmd: () => ({ success: true, data: settings }),
      database_sync_now_cmd: () => ({ success: false, error: 'Sync already in progress' }),
    });
    render(<DatabaseAutoSync />);
    await waitFor(() => expect(commandsOf(bridge)).toContain('database_get_settings_cmd'));
    await new Promise((r) => setTimeout(r, 10));
    expect(commandsOf(bridge).includes('database_sync_now_cmd')).toBe(runs);
  });

  it('synchronises after a reconnection, also when started offline', async () => {
    setOnline(false);
    const bridge = installFakeBridge({
      database_get_settings_cmd: () => ({ success: true, data: { mode: 'hybrid', autoSync: true, syncOnStartup: false } }),
      database_sync_now_cmd: () => ({ success: true, data: {} }),
      database_get_sync_status_cmd: () => ({ success: true, data: {} }),
    });
    render(<DatabaseAutoSync />);
    await waitFor(() => expect(commandsOf(bridge)).toEqual(['database_get_settings_cmd']));
    setOnline(true);
    act(() => {
      window.dispatchEvent(new Event('online'));
    });
    await waitFor(() => expect(commandsOf(bridge)).toContain('database_get_sync_status_cmd'));
    expect(bridge.calls.at(-1)?.args).toEqual({ internetOnline: true });
  });
});
