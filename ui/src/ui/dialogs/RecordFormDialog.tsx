// The one add-or-edit dialog of a record page: while the record dialog holds
// a record (a new one or one being edited) it shows that record's fields in
// the shared dialog frame, keeps what the user types, and saves what the page
// builds from the form; a refusal stays beside the buttons and the dialog
// stays open with the values typed.
import type { ReactNode } from 'react';
import { useState } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import type { DialogMode, useRecordDialog } from '../data/useRecordDialog';
import { FormFields, type FieldRow } from '../forms/FormFields';
import { FormDialog, type FormDialogProps } from './FormDialog';

/** What the dialog uses of the page's record dialog. */
export type RecordDialog<Form> = Pick<ReturnType<typeof useRecordDialog<Form>>, 'editing' | 'mode' | 'saving' | 'failure' | 'submit' | 'close'>;

type FrameProps = Pick<FormDialogProps, 'title' | 'saveLabel' | 'savingLabel' | 'maxWidth'>;

export interface RecordFormDialogProps<Form> extends FrameProps {
  dialog: RecordDialog<Form>;
  /** The fields of the form as it is now; `setForm` serves fields of their own (a student picker). */
  fields: (form: Form, setForm: (change: (old: Form) => Form) => void) => readonly FieldRow<Form>[];
  canSave: (form: Form) => boolean;
  /** What the save sends: the form, and the stored record's form on an edit (so an emptied field is cleared). */
  payload: (form: Form, original: Form | null, mode: DialogMode) => JsonObject;
  /** Drawn before the fields (a note on what a new record starts as). */
  intro?: ReactNode;
  /** A record that can no longer change: its fields only show, and there is no save button. */
  locked?: boolean;
  /** Drawn after the fields (a check box). */
  after?: (form: Form, setForm: (change: (old: Form) => Form) => void) => ReactNode;
}

export function RecordFormDialog<Form extends object>(props: RecordFormDialogProps<Form>) {
  if (!props.dialog.editing) return null;
  return <OpenRecordForm {...props} initial={props.dialog.editing.form} />;
}

function OpenRecordForm<Form extends object>({ dialog, fields, canSave, payload, intro, locked = false, after, initial, ...frame }: RecordFormDialogProps<Form> & { initial: Form }) {
  const [form, setForm] = useState(initial);
  const original = dialog.mode === 'edit' ? initial : null;
  return (
    <FormDialog
      {...frame}
      saving={dialog.saving}
      failure={dialog.failure}
      canSave={canSave(form)}
      showSave={!locked}
      onSave={() => void dialog.submit(payload(form, original, dialog.mode))}
      onClose={dialog.close}
    >
      {intro}
      <FormFields form={form} onChange={setForm} disabled={locked} fields={fields(form, setForm)} />
      {after?.(form, setForm)}
    </FormDialog>
  );
}
