// The pages' key-value store over local storage. A caller's key K lives under
// "offline_" + K as JSON text; a virtual file N is the key "file_" + N, listed
// in the index "file_index" in the order of first save.

const PREFIX = 'offline_';
const FILE_PREFIX = 'file_';
const INDEX_KEY = 'file_index';

export class OfflineStore {
  constructor(private readonly storage: () => Storage = () => window.localStorage) {}

  async set(key: string, value: unknown): Promise<void> {
    this.storage().setItem(PREFIX + key, JSON.stringify(value));
  }

  async get<T = unknown>(key: string): Promise<T | null> {
    const text = this.storage().getItem(PREFIX + key);
    if (text === null || text === '') return null;
    return JSON.parse(text) as T;
  }

  async delete(key: string): Promise<void> {
    this.storage().removeItem(PREFIX + key);
  }

  async saveToFile(name: string, value: unknown): Promise<void> {
    const fileKey = FILE_PREFIX + name;
    await this.set(fileKey, value);
    const index = (await this.get<string[]>(INDEX_KEY)) ?? [];
    if (!index.includes(fileKey)) await this.set(INDEX_KEY, [...index, fileKey]);
  }

  async loadFromFile<T = unknown>(name: string): Promise<T | null> {
    return this.get<T>(FILE_PREFIX + name);
  }

  async deleteFile(name: string): Promise<void> {
    const fileKey = FILE_PREFIX + name;
    await this.delete(fileKey);
    const index = (await this.get<string[]>(INDEX_KEY)) ?? [];
    await this.set(INDEX_KEY, index.filter((k) => k !== fileKey));
  }

  async listFiles(): Promise<string[]> {
    const storage = this.storage();
    const names: string[] = [];
    const filePrefix = PREFIX + FILE_PREFIX;
    for (let i = 0; i < storage.length; i++) {
      const key = storage.key(i);
      if (key && key.startsWith(filePrefix)) names.push(key.slice(filePrefix.length));
    }
    return names;
  }
}

export const offlineStore = new OfflineStore();
