// The dialog of a student-record page while it is open: the page's own form
// over the record being edited (or a new one), saved through the shared
// record dialog with what the page's form sends.
import type { ComponentType } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import type { DialogMode, EditedRecord } from '../../ui/data/useRecordDialog';
import type { Row } from '../../ui/format/recordText';

/** What every student-record page's dialog takes. */
export interface StudentRecordDialogProps<Form> {
  editing: boolean;
  initial: Form;
  students: readonly Row[];
  saving: boolean;
  failure: string | null;
  onSave: (form: Form) => void;
  onClose: () => void;
}

export interface StudentRecordDialogSlotProps<Form> {
  dialog: {
    editing: EditedRecord<Form> | null;
    mode: DialogMode;
    saving: boolean;
    failure: string | null;
    submit: (input: JsonObject) => Promise<void>;
    close: () => void;
  };
  Dialog: ComponentType<StudentRecordDialogProps<Form>>;
  students: readonly Row[];
  /** What the save sends: the form, and the stored record's form on an edit (so an emptied field is cleared). */
  payload: (form: Form, original: Form | null) => JsonObject;
}

export function StudentRecordDialog<Form>({ dialog, Dialog, students, payload }: StudentRecordDialogSlotProps<Form>) {
  if (!dialog.editing) return null;
  const original = dialog.mode === 'edit' ? dialog.editing.form : null;
  return (
    <Dialog
      editing={dialog.mode === 'edit'}
      initial={dialog.editing.form}
      students={students}
      saving={dialog.saving}
      failure={dialog.failure}
      onSave={(form) => void dialog.submit(payload(form, original))}
      onClose={dialog.close}
    />
  );
}
