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

export class OfflineActionQueue {
  constructor(private readonly store: OfflineStore = offlineStore) {}

  async getQueue(): Promise<OfflineActionItem[]> {
    return (await this.store.get<OfflineActionItem[]>(QUEUE_KEY)) ?? [];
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
