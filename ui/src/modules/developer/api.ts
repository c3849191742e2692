import { developerGetSettings, developerUpdateSettings, overridesResolveOrDefault, type JsonObject, type ResolvedOverride } from '../../api/commands.generated';
import { checkedEnvelope, envelopeOf, isRecord, type Reader } from '../../api/answers';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';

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

// A refusal keeps its own error, or none, so each caller shows its own fallback.
async function settingsAnswer(answer: Promise<unknown>): Promise<ApiResponse<DeveloperSettings>> {
  const raw = (await answer) as ApiResponse | null;
  if (raw && raw.success === false) return { success: false, error: raw.error || undefined };
  return checkedEnvelope(raw, readSettings);
}

/** Needs an organisation: without one nothing is sent. */
export async function getDeveloperSettings(orgId?: string | null): Promise<ApiResponse<DeveloperSettings>> {
  if (!orgId) return { success: false, error: 'Organisation required' };
  return settingsAnswer(developerGetSettings({ orgId }));
}

const LOAD_FAILED = 'Failed to load developer settings';

/** The settings for a page to show: a refusal, an empty answer or a rejected call says what failed. */
export async function loadDeveloperSettings(orgId: string): Promise<ApiResponse<DeveloperSettings>> {
  try {
    const answer = await getDeveloperSettings(orgId);
    return answer.success && answer.data ? answer : { success: false, error: answer.error || LOAD_FAILED };
  } catch (error) {
    return { success: false, error: errorText(error, LOAD_FAILED) };
  }
}

export const updateDeveloperSettings = (orgId: string | null, settings: DeveloperSettings) =>
  settingsAnswer(developerUpdateSettings({ orgId, settings: settings as JsonObject }));

const readResolved: Reader<ResolvedOverride> = (value) =>
  isRecord(value) && typeof value.content === 'string' ? (value as unknown as ResolvedOverride) : null;

/** A file of the override workbench, or the default given when the school has none (the theme the settings apply). */
export const resolveOverrideOrDefault = (path: string, defaultContent: string) =>
  envelopeOf(overridesResolveOrDefault({ path, defaultContent }), readResolved);
