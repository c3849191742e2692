// The answer envelope most commands send: {success, data} or {success, error}.

export interface ApiResponse<T = unknown> {
  success: boolean;
  data?: T;
  error?: string;
}

export function isApiResponse(value: unknown): value is ApiResponse {
  return !!value && typeof value === 'object' && typeof (value as { success?: unknown }).success === 'boolean';
}

/** The envelope's data when it succeeded with a value, else null. */
export function dataOf<T>(answer: ApiResponse<T> | null | undefined): T | null {
  if (!answer || !answer.success || answer.data === undefined || answer.data === null) return null;
  return answer.data;
}

/** A value that counts as given: not null, false, zero or the empty text. */
export function isPresent(value: unknown): boolean {
  return Boolean(value);
}
