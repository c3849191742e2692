// School call functions. The shell needs only the settings read; the school
// pages add the rest here.
import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export type EducationLevel = 'primary' | 'high_school' | 'tertiary';

export interface SchoolSettings {
  orgId?: string;
  enabledLevels?: EducationLevel[];
  defaultLevel?: EducationLevel;
  institutionName?: string;
  updatedAt?: string;
  [key: string]: unknown;
}

export const getSchoolSettings = (orgId?: string | null) =>
  invokeCommand<ApiResponse<SchoolSettings>>('school_get_settings_cmd', { orgId: orgId ?? null });
