// The one add-or-edit dialog of a record page drawn from its fields: while
// the record dialog holds a record (a new one or one being edited) it shows
// that record's fields in the shared dialog frame, keeps what the user types,
// and saves what the page builds from the form; a refusal stays beside the
// buttons and the dialog stays open with the values typed.
import type { ReactNode } from 'react';
import { useState } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import { recordFormProps, type RecordFormProps } from '../data/recordFormProps';
import type { DialogMode, useRecordDialog } from '../data/useRecordDialog';
import { FormFields, type FieldRow } from '../forms/FormFields';
import { FormDialog, type FormDialogProps } from './FormDialog';

export type RecordDialog<Form> = ReturnType<typeof useRecordDialog<Form>>;
type SetForm<Form> = (change: (old: Form) => Form) => void;

interface FormView<Form> extends Pick<FormDialogProps, 'title' | 'saveLabel' | 'savingLabel' | 'maxWidth'> {
  /** The fields of the form as it is now; `setForm` serves fields of their own (a student picker). */
  fields: (form: Form, setForm: SetForm<Form>) => readonly FieldRow<Form>[];
  canSave: (form: Form) => boolean;
  /** Drawn before the fields (a note on what a new record starts as). */
  intro?: ReactNode;
  /** A record that can no longer change: its fields only show, and there is no save button. */
  locked?: boolean;
  /** Drawn after the fields (a check box). */
  after?: (form: Form, setForm: SetForm<Form>) => ReactNode;
}

export interface RecordFormDialogProps<Form> extends FormView<Form> {
  dialog: RecordDialog<Form>;
  /** What the save sends: the form, and the stored record's form on an edit (so an emptied field is cleared). */
  payload: (form: Form, original: Form | null, mode: DialogMode) => JsonObject;
}

export function RecordFormDialog<Form extends object>({ dialog, payload, ...view }: RecordFormDialogProps<Form>) {
  const open = recordFormProps(dialog, (form, editing) => payload(form, editing ? dialog.editing?.form ?? null : null, editing ? 'edit' : 'new'));
  return open && <OpenRecordForm {...view} {...open} />;
}

function OpenRecordForm<Form extends object>({
  initial, busy, failure, onSave, onClose, editing: _editing, fields, canSave, intro, locked = false, after, ...frame
}: FormView<Form> & RecordFormProps<Form>) {
  const [form, setForm] = useState(initial);
  return (
    <FormDialog {...frame} saving={busy} failure={failure} canSave={canSave(form)} showSave={!locked} onSave={() => onSave(form)} onClose={onClose}>
      {intro}
      <FormFields form={form} onChange={setForm} disabled={locked} fields={fields(form, setForm)} />
      {after?.(form, setForm)}
    </FormDialog>
  );
}
