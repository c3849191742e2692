// What the area call functions share around the generated ones: optional
// values the caller leaves out are sent as null, so the native side reads the
// key as absent; the delete adapters; argument objects without undefined,
// and list filters without the ones set to "all".
import type { ApiResponse } from './envelope';
import type { JsonObject, JsonValue } from './commands.generated';

/** An optional value: the default when given, else null. */
export function optional<T>(value: T | undefined | null, fallback: T | null = null): T | null {
  return value === undefined || value === null ? fallback : value;
}

/** The delete adapters: success only when the envelope's data counts as true. */
export async function deleteAdapter(answer: Promise<ApiResponse>, fallback: string): Promise<{ success: boolean; error?: string }> {
  const envelope = await answer;
  if (envelope?.success && envelope.data) return { success: true };
  return { success: false, error: envelope?.error || fallback };
}

/** An argument object without its undefined members, which JSON cannot carry. */
export function definedOnly(values: Record<string, JsonValue | undefined>): JsonObject {
  const kept: JsonObject = {};
  for (const [key, value] of Object.entries(values)) if (value !== undefined) kept[key] = value;
  return kept;
}

/** A list's filter record as sent: a member set to "all" (no filter) is left out. */
export const filterOf = (values: Record<string, string>): JsonObject =>
  definedOnly(Object.fromEntries(Object.entries(values).map(([key, value]) => [key, value === 'all' ? undefined : value])));
