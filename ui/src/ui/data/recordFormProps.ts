// What a record's form dialog takes from `useRecordDialog`: the form it opens
// with, whether it edits a stored record, the running save and its refusal.
// The dialog keeps its own copy of the form while it is open.
import type { JsonObject } from '../../api/commands.generated';
import type { RecordDialog } from './useRecordDialog';

export interface RecordFormProps<Form> {
  /** A stored record is edited (else a new one is made). */
  editing: boolean;
  initial: Form;
  busy: boolean;
  failure: string | null;
  onSave: (form: Form) => void;
  onClose: () => void;
}

/**
 * The open dialog's props, null while none is open. `inputOf` makes the saved
 * form the command's input; the dialog stays open with its values when the
 * save is refused.
 */
export function recordFormProps<Form>(
  dialog: RecordDialog<Form>,
  inputOf: (form: Form, editing: boolean) => JsonObject,
): RecordFormProps<Form> | null {
  const { editing } = dialog;
  if (!editing) return null;
  const stored = editing.id !== null;
  return {
    editing: stored,
    initial: editing.form,
    busy: dialog.saving,
    failure: dialog.failure,
    onSave: (form) => void dialog.submit(inputOf(form, stored)),
    onClose: dialog.close,
  };
}
