// @vitest-environment jsdom
import { renderHook, waitFor } from '@testing-library/react';
import { offlineStore } from '../offline/OfflineStore';
import { offlineQueue, QUEUE_KEY } from '../offline/offlineQueue';
import { useOfflineSettings } from './useOfflineSettings';

afterEach(() => {
  vi.restoreAllMocks();
  window.localStorage.clear();
});

describe('useOfflineSettings', () => {
  it('reads the queue and the files, and says which read failed instead of showing an empty store', async () => {
    await offlineStore.saveToFile('users.json', []);
    const { result } = renderHook(() => useOfflineSettings(true));
    await waitFor(() => expect(result.current.files).toContain('users.json'));
    expect(result.current.message).toBeNull();

    vi.spyOn(offlineQueue, 'size').mockRejectedValue(new Error('storage is closed'));
    await result.current.reload();
    await waitFor(() => expect(result.current.message).toEqual({ type: 'error', text: 'Could not read the offline queue (storage is closed)' }));
    expect(result.current.files).toContain('users.json');
  });

  it.each([['text that is no JSON', '{"id":'], ['JSON that is no list', '{"id":"1"}']])(
    'says in words that a queue stored as %s cannot be read, and shows no count', async (_name, stored) => {
      window.localStorage.setItem(`offline_${QUEUE_KEY}`, stored);
      const { result } = renderHook(() => useOfflineSettings(true));
      await waitFor(() => expect(result.current.message).toEqual({
        type: 'error', text: 'Could not read the offline queue (the saved list of changes is damaged and cannot be read)',
      }));
      expect(result.current.pending).toBeNull();
    },
  );
});
