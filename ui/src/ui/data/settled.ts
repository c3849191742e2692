// For loads run together by hand: a rejected call becomes a failed envelope
// with its text, so a list left empty by a failure does not pass for an empty
// list.
import type { ApiResponse } from '../../api/envelope';
import { failureText } from './useCommand';

export const settled = <T,>(call: Promise<ApiResponse<T>>): Promise<ApiResponse<T>> =>
  call.catch((reason: unknown): ApiResponse<T> => ({ success: false, error: failureText(null, reason) }));

