// The answer envelope most commands send: {success, data} or {success, error}.

export interface ApiResponse<T = unknown> {
  success: boolean;
  data?: T;
  error?: string;
}

export function isApiResponse(value: unknown): value is ApiResponse {
  return !!value && typeof value === 'object' && typeof (value as { success?: unknown }).success === 'boolean';
}

/** A value that counts as given: not null, false, zero or the empty text. */
export function isPresent(value: unknown): boolean {
  return Boolean(value);
}
