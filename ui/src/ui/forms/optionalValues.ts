// What an add-or-edit form sends for an optional field: an empty one is left
// out of a new record and sent as null on an edit, so saving clears the stored
// value. Texts are trimmed; a select's "None" is its empty value; a number
// field holds a number by `typedNumber` or nothing.
import type { JsonObject } from '../../api/commands.generated';
import { typedNumber } from '../format/numbers';

const nothing = (editing: boolean): null | undefined => (editing ? null : undefined);

/** A text field: the trimmed text, else nothing. */
export function optionalText(value: string, editing: boolean): string | null | undefined {
  const trimmed = value.trim();
  return trimmed ? trimmed : nothing(editing);
}

/** A select whose "None" is the empty value: the value chosen, else nothing. */
export function optionalChoice(value: string, editing: boolean): string | null | undefined {
  return value ? value : nothing(editing);
}

/** A number field: the number typed, else nothing (an empty field, "12abc"). */
export function optionalNumber(value: string, editing: boolean): number | null | undefined {
  return typedNumber(value) ?? nothing(editing);
}

/** The optional text fields `keys` of a form, each by `optionalText`; the ones left out are absent. */
export function optionalTexts<Form extends object>(form: Form, keys: readonly (keyof Form & string)[], editing: boolean): JsonObject {
  const texts: JsonObject = {};
  for (const key of keys) {
    const value = optionalText(String(form[key] ?? ''), editing);
    if (value !== undefined) texts[key] = value;
  }
  return texts;
}
