// A record's add-or-edit dialog drawn from its field list: the dialog keeps
// the form while it is open (it is drawn only then, so each opening starts
// from `initial`), Save runs while the page's save rule holds and no number
// field refuses what it holds, and a refused
// save's text stands beside the buttons. `EditedRecordDialog` opens it for
// the record a page's record-dialog hook holds.
import { useState, type Dispatch, type ReactNode, type SetStateAction } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import { recordFormProps, type RecordFormProps } from '../data/recordFormProps';
import type { DialogMode, RecordDialog } from '../data/useRecordDialog';
import { FormFields, type FieldRow } from '../forms/FormFields';
import { useNumberRefusals } from '../forms/NumberField';
import { FormDialog, type FormDialogProps } from './FormDialog';

type SetForm<Form> = Dispatch<SetStateAction<Form>>;

interface FormView<Form> extends Pick<FormDialogProps, 'title' | 'saveLabel' | 'savingLabel' | 'maxWidth'> {
  canSave: (form: Form) => boolean;
  /** The fields of the form as it stands; `setForm` serves fields drawn by the page itself. */
  fields: (form: Form, setForm: SetForm<Form>) => readonly FieldRow<Form>[];
  /** Drawn before the fields (a note on what a new record starts as). */
  intro?: ReactNode;
  /** A record that can no longer change: its fields only show, and there is no save button. */
  locked?: boolean;
  /** Drawn after the fields (a check box). */
  after?: (form: Form, setForm: SetForm<Form>) => ReactNode;
}

export interface RecordFormDialogProps<Form> extends Omit<RecordFormProps<Form>, 'editing'>, FormView<Form> {}

export function RecordFormDialog<Form extends object>({
  initial, busy, failure, canSave, fields, onSave, onClose, intro, locked = false, after, ...frame
}: RecordFormDialogProps<Form>) {
  const [form, setForm] = useState(initial);
  const numbers = useNumberRefusals();
  return (
    <FormDialog {...frame} saving={busy} canSave={canSave(form) && !numbers.anyRefused} showSave={!locked} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      {intro}
      <FormFields form={form} onChange={setForm} disabled={locked} fields={fields(form, setForm)} numbers={numbers} />
      {after?.(form, setForm)}
    </FormDialog>
  );
}

export interface EditedRecordDialogProps<Form> extends FormView<Form> {
  dialog: RecordDialog<Form>;
  /** What the save sends: the form, and the stored record's form on an edit (so an emptied field is cleared). */
  payload: (form: Form, original: Form | null, mode: DialogMode) => JsonObject;
}

/** The dialog of the record the hook holds (a new one or one being edited); nothing while it holds none. */
export function EditedRecordDialog<Form extends object>({ dialog, payload, ...view }: EditedRecordDialogProps<Form>) {
  const open = recordFormProps(dialog, (form, editing) => payload(form, editing ? dialog.editing?.form ?? null : null, editing ? 'edit' : 'new'));
  return open && <RecordFormDialog {...view} {...open} />;
}
