// For pages that run their loads together: a rejected call becomes a failed
// envelope with its text, and the first failure's text is what the page shows,
// so a list left empty by a failure does not pass for an empty list.
import type { ApiResponse } from '../../api/envelope';
import { failureText } from './useCommand';

export const settled = <T,>(call: Promise<ApiResponse<T>>): Promise<ApiResponse<T>> =>
  call.catch((reason: unknown): ApiResponse<T> => ({ success: false, error: failureText(null, reason) }));

export function firstFailure(answers: readonly ApiResponse<unknown>[]): string | null {
  const failed = answers.find((answer) => !answer.success);
  return failed ? failureText(failed) : null;
}
