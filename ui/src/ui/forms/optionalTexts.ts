// What an add-or-edit form sends for its optional texts: each trimmed; an
// empty one is left out of a new record and sent as null on an edit, so
// saving clears it.
import type { JsonObject } from '../../api/commands.generated';
import { optionalText } from '../format/recordText';

export function optionalTexts<Form extends object>(form: Form, keys: readonly (keyof Form & string)[], editing: boolean): JsonObject {
  const texts: JsonObject = {};
  for (const key of keys) {
    const value = optionalText(String(form[key] ?? ''), editing);
    if (value !== undefined) texts[key] = value;
  }
  return texts;
}
