import { developerGetSettings, developerUpdateSettings, type JsonObject } from '../../api/commands.generated';
import { envelopeOf, isRecord, type Reader } from '../../api/answers';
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

const readSettings: Reader<DeveloperSettings> = (value) => (isRecord(value) ? (value as DeveloperSettings) : null);

/** Needs an organisation: without one nothing is sent. */
export async function getDeveloperSettings(orgId?: string | null): Promise<ApiResponse<DeveloperSettings>> {
  if (!orgId) return { success: false, error: 'Organisation required' };
  return envelopeOf(developerGetSettings({ orgId }), readSettings);
}

export const updateDeveloperSettings = (orgId: string | null, settings: DeveloperSettings) =>
  envelopeOf(developerUpdateSettings({ orgId, settings: settings as JsonObject }), readSettings);
