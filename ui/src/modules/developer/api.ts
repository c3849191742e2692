import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export type DeveloperVariables = Record<string, string | number | boolean>;

export interface DeveloperSettings {
  orgId?: string;
  devModeEnabled?: boolean;
  bootstrapScript?: string;
  variables?: DeveloperVariables;
  updatedAt?: string;
  [key: string]: unknown;
}

/** Needs an organisation: without one nothing is sent. */
export async function getDeveloperSettings(orgId?: string | null): Promise<ApiResponse<DeveloperSettings>> {
  if (!orgId) return { success: false, error: 'Organisation required' };
  return invokeCommand<ApiResponse<DeveloperSettings>>('developer_get_settings_cmd', { orgId });
}

export const updateDeveloperSettings = (orgId: string | null, settings: DeveloperSettings) =>
  invokeCommand<ApiResponse<DeveloperSettings>>('developer_update_settings_cmd', { orgId, settings });
