// The desktop backend's own commands: health, data folders, collection files.
import { invokeCommand, isDesktopBuild } from '../../api/invokeCommand';

export interface HealthStatus {
  ok: boolean;
  version: string;
  backend: string;
}

export interface AppPaths {
  data_root: string;
  db_dir: string;
  secrets_dir: string;
}

export interface CollectionFileInfo {
  collection: string;
  file_name: string;
  file_path: string;
  exists: boolean;
  encrypted: boolean;
  doc_count: number;
}

function requireDesktop() {
  if (!isDesktopBuild()) throw new Error('The desktop backend is not available in this environment');
}

export async function healthCheck(): Promise<HealthStatus> {
  requireDesktop();
  return invokeCommand<HealthStatus>('health_check', {});
}

export async function getAppPaths(): Promise<AppPaths> {
  requireDesktop();
  return invokeCommand<AppPaths>('get_app_paths', {});
}

export async function listDbCollections(): Promise<CollectionFileInfo[]> {
  requireDesktop();
  return invokeCommand<CollectionFileInfo[]>('list_db_collections', {});
}
