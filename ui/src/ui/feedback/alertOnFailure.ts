// The record pages' way with a change that fails: the answer's error in the
// browser's alert box. True when the change succeeded.
import type { ApiResponse } from '../../api/envelope';

export async function alertOnFailure(answer: Promise<ApiResponse<unknown>>): Promise<boolean> {
  const result = await answer;
  if (!result.success) window.alert(result.error);
  return result.success;
}
