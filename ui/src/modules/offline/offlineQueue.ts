// Actions kept for later sending, under the store key "offline_queue".
import { offlineStore, type OfflineStore } from './OfflineStore';

export interface OfflineActionItem {
  id: string;
  type: string;
  action: string;
  payload: unknown;
  timestamp: number;
  retries: number;
}

export const QUEUE_KEY = 'offline_queue';
export const MAX_RETRIES = 3;
/** Why a stored queue that is not a list of changes cannot be read, in the user's words. */
export const DAMAGED_QUEUE = 'the saved list of changes is damaged and cannot be read';

export class OfflineActionQueue {
  constructor(private readonly store: OfflineStore = offlineStore) {}

  /** The queued changes; fails with DAMAGED_QUEUE when the stored text is no list, never reading it as empty. */
  async getQueue(): Promise<OfflineActionItem[]> {
    let stored: unknown;
    try {
      stored = await this.store.get<unknown>(QUEUE_KEY);
    } catch (error) {
      // The parser's own text says nothing to the user.
      if (error instanceof SyntaxError) throw new Error(DAMAGED_QUEUE);
      throw error;
    }
    if (stored === null) return [];
    if (!Array.isArray(stored)) throw new Error(DAMAGED_QUEUE);
    return stored as OfflineActionItem[];
  }

  async enqueue(type: string, action: string, payload: unknown): Promise<string> {
    const id = `${Date.now()}-${Math.random().toString(36).slice(2, 11).padEnd(9, '0')}`;
    const queue = await this.getQueue();
    queue.push({ id, type, action, payload, timestamp: Date.now(), retries: 0 });
    await this.store.set(QUEUE_KEY, queue);
    return id;
  }

  async dequeue(id: string): Promise<void> {
    const queue = await this.getQueue();
    await this.store.set(QUEUE_KEY, queue.filter((item) => item.id !== id));
  }

  async clear(): Promise<void> {
    await this.store.delete(QUEUE_KEY);
  }

  /** Counts a failed attempt; answers whether the item stays queued. */
  async incrementRetry(id: string): Promise<boolean> {
    const queue = await this.getQueue();
    const item = queue.find((entry) => entry.id === id);
    if (!item) return false;
    item.retries += 1;
    if (item.retries >= MAX_RETRIES) {
      await this.store.set(QUEUE_KEY, queue.filter((entry) => entry.id !== id));
      return false;
    }
    await this.store.set(QUEUE_KEY, queue);
    return true;
  }

  async size(): Promise<number> {
    return (await this.getQueue()).length;
  }
}

export const offlineQueue = new OfflineActionQueue();
