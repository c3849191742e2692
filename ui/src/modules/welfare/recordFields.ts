// What the welfare pages read of the loose records the commands answer and
// build what they send back: the students of the active level, a student's
// name and the optional fields of a payload.
import type { JsonObject, JsonValue } from '../../api/commands.generated';
import { text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

/** "First Last", a missing part counting as empty. */
export const studentName = (row: Row, first = 'studentFirstName', last = 'studentLastName'): string =>
  `${text(row[first])} ${text(row[last])}`;

/** How grave an incident or a health record is. */
export const severityChoices = [['low', 'Low'], ['medium', 'Medium'], ['high', 'High'], ['critical', 'Critical']] as const;

/** The students as [id, "First Last (number)"] choices. */
export const studentChoices = (students: readonly Row[]): [string, string][] =>
  students.map((student) => [text(student._id), `${text(student.firstName)} ${text(student.lastName)} (${text(student.studentNumber)})`]);

/**
 * Sets the optional text fields of a payload: trimmed and left out when empty
 * on a new record; on an edit, a field the record had and the user emptied
 * is sent as null, so saving clears it.
 */
export function putOptionalTexts<Form extends object>(
  payload: JsonObject,
  form: Form,
  keys: readonly (keyof Form & string)[],
  original: Form | null,
  trim = true,
): JsonObject {
  for (const key of keys) {
    const raw = text((form as Row)[key]);
    const value: JsonValue = trim ? raw.trim() : raw;
    if (value) payload[key] = value;
    else if (original && text((original as Row)[key]).trim()) payload[key] = null;
  }
  return payload;
}
