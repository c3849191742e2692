import { act, renderHook } from '@testing-library/react';
import { NETWORK_OFFLINE_EVENT, NETWORK_ONLINE_EVENT, useOnlineStatus } from './useOnlineStatus';

function setOnline(value: boolean) {
  Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => value });
}

describe('useOnlineStatus', () => {
  const announced: string[] = [];
  const note = (event: Event) => announced.push(event.type);
  beforeEach(() => {
    announced.length = 0;
    window.addEventListener(NETWORK_ONLINE_EVENT, note);
    window.addEventListener(NETWORK_OFFLINE_EVENT, note);
  });
  afterEach(() => {
    window.removeEventListener(NETWORK_ONLINE_EVENT, note);
    window.removeEventListener(NETWORK_OFFLINE_EVENT, note);
    setOnline(true);
  });

  it('announces a loss and the return, also when both come before a render', () => {
    setOnline(true);
    const { result } = renderHook(() => useOnlineStatus());
    act(() => {
      window.dispatchEvent(new Event('offline'));
      window.dispatchEvent(new Event('online'));
    });
    expect(announced).toEqual([NETWORK_OFFLINE_EVENT, NETWORK_ONLINE_EVENT]);
    expect(result.current).toEqual({ isOnline: true, wasOffline: false });
  });

  it('does not announce a return when it started offline, but follows the poll', () => {
    vi.useFakeTimers();
    try {
      setOnline(false);
      const { result } = renderHook(() => useOnlineStatus());
      setOnline(true);
      act(() => {
        vi.advanceTimersByTime(5000);
      });
      expect(result.current.isOnline).toBe(true);
      expect(announced).toEqual([]);
    } finally {
      vi.useRealTimers();
    }
  });
});
