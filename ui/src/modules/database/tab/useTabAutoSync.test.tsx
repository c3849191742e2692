import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { FeedbackProvider } from '../../../ui/feedback/FeedbackProvider';
import { NETWORK_ONLINE_EVENT } from '../../connectivity/useOnlineStatus';
import { INITIAL_FORM, type DatabaseSettingsForm } from './settingsForm';
import { useTabAutoSync } from './useTabAutoSync';

const wrapper = ({ children }: { children: ReactNode }) => <FeedbackProvider>{children}</FeedbackProvider>;
const hybrid: DatabaseSettingsForm = { ...INITIAL_FORM, mode: 'hybrid', syncIntervalSeconds: 30 };

describe('useTabAutoSync', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    delete window.webkit;
  });

  const runs = (bridge: ReturnType<typeof installFakeBridge>) => bridge.calls.filter((c) => c.command === 'database_sync_now_cmd').length;

  it.each<[string, DatabaseSettingsForm, boolean, number]>([
    ['a short interval waits a minute', hybrid, true, 1],
    ['offline ticks call nothing', hybrid, false, 0],
    ['without background sync there is no timer', { ...hybrid, backgroundSync: false }, true, 0],
    ['a local form has no timer', { ...hybrid, mode: 'local' }, true, 0],
  ])('%s', async (_, form, online, expected) => {
    const bridge = installFakeBridge({ database_sync_now_cmd: () => ({ success: true, data: {} }) });
    renderHook(() => useTabAutoSync(form, online), { wrapper });
    await act(async () => {
      vi.advanceTimersByTime(59_000);
    });
    expect(runs(bridge)).toBe(0);
    await act(async () => {
      vi.advanceTimersByTime(1_000);
    });
    expect(runs(bridge)).toBe(expected);
  });

  it('runs after a reconnection unless auto sync is off', async () => {
    const bridge = installFakeBridge({ database_sync_now_cmd: () => ({ success: true, data: {} }) });
    const { rerender } = renderHook(({ form }) => useTabAutoSync(form, true), { wrapper, initialProps: { form: hybrid } });
    await act(async () => {
      window.dispatchEvent(new Event(NETWORK_ONLINE_EVENT));
    });
    expect(runs(bridge)).toBe(1);
    rerender({ form: { ...hybrid, autoSync: false } });
    await act(async () => {
      window.dispatchEvent(new Event(NETWORK_ONLINE_EVENT));
    });
    expect(runs(bridge)).toBe(1);
  });
});
