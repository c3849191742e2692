// The desktop backend's own commands: health, data folders, collection files.
import { bareOf, isRecord, readListOf, type Reader } from '../../api/answers';
import {
  getAppPaths as callGetAppPaths,
  healthCheck as callHealthCheck,
  listDbCollections as callListDbCollections,
  type AppPaths,
  type CollectionFileInfo,
  type HealthStatus,
} from '../../api/commands.generated';
import type { Row } from '../../api/answers';

export type { AppPaths, CollectionFileInfo, HealthStatus };

const texts = (value: Row, keys: string[]) => keys.every((key) => typeof value[key] === 'string');

const readHealth: Reader<HealthStatus> = (value) =>
  isRecord(value) && typeof value.ok === 'boolean' && texts(value, ['version', 'backend']) ? (value as unknown as HealthStatus) : null;

const readPaths: Reader<AppPaths> = (value) =>
  isRecord(value) && texts(value, ['data_root', 'db_dir', 'secrets_dir']) ? (value as unknown as AppPaths) : null;

const readFileInfo: Reader<CollectionFileInfo> = (value) =>
  isRecord(value) && texts(value, ['collection', 'file_name', 'file_path']) && typeof value.doc_count === 'number'
    ? (value as unknown as CollectionFileInfo)
    : null;

export async function healthCheck(): Promise<HealthStatus> {
  return bareOf(callHealthCheck(), readHealth);
}

export async function getAppPaths(): Promise<AppPaths> {
  return bareOf(callGetAppPaths(), readPaths);
}

export async function listDbCollections(): Promise<CollectionFileInfo[]> {
  return bareOf(callListDbCollections(), readListOf(readFileInfo));
}
