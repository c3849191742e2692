// @vitest-environment jsdom
import { OfflineStore } from './OfflineStore';
import { OfflineActionQueue, QUEUE_KEY } from './offlineQueue';
import { QueueSync, sendActionToOrigin } from './queueSync';

describe('OfflineStore', () => {
  const store = new OfflineStore();

  it('keeps values under "offline_" and treats an empty text as nothing', async () => {
    await store.set('offline_users', [{ id: 1 }]);
    expect(localStorage.getItem('offline_offline_users')).toBe('[{"id":1}]');
    expect(await store.get('offline_users')).toEqual([{ id: 1 }]);
    localStorage.setItem('offline_blank', '');
    expect(await store.get('blank')).toBeNull();
    await expect(() => (localStorage.setItem('offline_bad', '{'), store.get('bad'))).rejects.toThrow();
  });

  it('indexes a file once and lists the index itself as a file', async () => {
    await store.saveToFile('users.json', []);
    await store.saveToFile('users.json', [1]);
    expect(await store.get('file_index')).toEqual(['file_users.json']);
    expect((await store.listFiles()).sort()).toEqual(['index', 'users.json']);
    expect(await store.loadFromFile('users.json')).toEqual([1]);
  });

  it('stores an empty index again after deleting the index file', async () => {
    await store.saveToFile('a.json', 1);
    await store.deleteFile('index');
    expect(await store.get('file_index')).toEqual([]);
    expect((await store.listFiles()).sort()).toEqual(['a.json', 'index']);
  });
});

describe('offline action queue', () => {
  const store = new OfflineStore();
  const queue = new OfflineActionQueue(store);

  it('drops an item on its third failed attempt', async () => {
    const id = await queue.enqueue('fees', 'create', { a: 1 });
    expect(id).toMatch(/^\d+-[a-z0-9]{9}$/);
    expect(await queue.incrementRetry(id)).toBe(true);
    expect(await queue.incrementRetry(id)).toBe(true);
    expect(await queue.incrementRetry(id)).toBe(false);
    expect(await queue.size()).toBe(0);
    expect(await queue.incrementRetry('missing')).toBe(false);
  });

  it('counts an item as sent only on a real success', async () => {
    await queue.enqueue('fees', 'create', { a: 1 });
    const outcomes = [false, false, false];
    const sync = new QueueSync(queue, async () => outcomes.shift() ?? false);
    expect(await sync.sync()).toEqual({ success: 0, failed: 0 });
    expect(await queue.size()).toBe(1);
    await sync.sync();
    expect(await sync.sync()).toEqual({ success: 0, failed: 1 });
    expect(await store.get(QUEUE_KEY)).toEqual([]);
  });

  it('removes sent items and tells listeners when a run starts and ends', async () => {
    await queue.enqueue('a', 'b', null);
    const seen: boolean[] = [];
    const sync = new QueueSync(queue, async () => true);
    sync.onSyncStatusChange((s) => seen.push(s));
    expect(await sync.sync()).toEqual({ success: 1, failed: 0 });
    expect(seen).toEqual([true, false]);
    expect(await queue.size()).toBe(0);
  });

  it.each([
    ['the native 404 for /api/', new Response('Not found', { status: 404 }), false],
    ['a page served in place of the action', new Response('<html></html>', { status: 200, headers: { 'Content-Type': 'text/html' } }), false],
    ['an action handler answer', new Response('{}', { status: 200, headers: { 'Content-Type': 'application/json' } }), true],
  ])('sending: %s', async (_name, response, sent) => {
    const fetcher = vi.fn(async () => response);
    const item = { id: '1', type: 'fees', action: 'create', payload: { x: 1 }, timestamp: 0, retries: 0 };
    expect(await sendActionToOrigin(item, fetcher as unknown as typeof fetch)).toBe(sent);
    expect(fetcher).toHaveBeenCalledWith('/api/fees/create', expect.objectContaining({ method: 'POST', body: '{"x":1}' }));
  });
});
