// Replays queued actions as POST /api/<type>/<action> on the pages' origin.
// Only a real success counts: the native side answers every /api/ path with
// 404, and a page answered in place of an action (a 200 with HTML) is not a
// success either, so nothing is marked sent that no handler received.
import { offlineQueue, type OfflineActionItem, type OfflineActionQueue } from './offlineQueue';

export type SendAction = (item: OfflineActionItem) => Promise<boolean>;

export async function sendActionToOrigin(item: OfflineActionItem, fetcher: typeof fetch = fetch): Promise<boolean> {
  try {
    const response = await fetcher(`/api/${encodeURIComponent(item.type)}/${encodeURIComponent(item.action)}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Accept: 'application/json' },
      body: JSON.stringify(item.payload),
    });
    if (!response.ok) return false;
    const contentType = response.headers.get('Content-Type') ?? '';
    return contentType.includes('application/json');
  } catch (error) {
    console.warn('Action execution failed:', error);
    return false;
  }
}

export class QueueSync {
  private running = false;
  private listeners = new Set<(syncing: boolean) => void>();

  constructor(
    private readonly queue: OfflineActionQueue = offlineQueue,
    private readonly send: SendAction = (item) => sendActionToOrigin(item),
  ) {}

  onSyncStatusChange(listener: (syncing: boolean) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private tell(syncing: boolean) {
    for (const listener of this.listeners) listener(syncing);
  }

  async sync(): Promise<{ success: number; failed: number }> {
    if (this.running) return { success: 0, failed: 0 };
    this.running = true;
    this.tell(true);
    let success = 0;
    let failed = 0;
    try {
      const items = await this.queue.getQueue();
      for (const item of items) {
        let sent = false;
        try {
          sent = await this.send(item);
          if (sent) {
            await this.queue.dequeue(item.id);
            success += 1;
            continue;
          }
        } catch (error) {
          console.warn('Failed to sync action:', item, error);
        }
        try {
          if (!(await this.queue.incrementRetry(item.id))) failed += 1;
        } catch (error) {
          console.warn('Failed to sync action:', item, error);
        }
      }
    } finally {
      this.running = false;
      this.tell(false);
    }
    return { success, failed };
  }
}

export const queueSync = new QueueSync();
