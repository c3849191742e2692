import { call } from '../../api/call';
import type { ApiResponse } from '../../api/envelope';

/** The organisation's members; an empty list when the answer failed. */
export async function getMembers<T = unknown>(): Promise<T[]> {
  const answer = await call<ApiResponse<T[]>>('users_get_members_cmd', {});
  return answer?.success && Array.isArray(answer.data) ? answer.data : [];
}

export const updateAllowedModules = (userId: string, allowedModules: string[]) =>
  call('users_update_allowed_modules_cmd', { input: { userId, allowedModules } });
