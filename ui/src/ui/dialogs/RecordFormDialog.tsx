// A record's add-or-edit dialog drawn from its field list: the dialog keeps
// the form while it is open (it is drawn only then, so each opening starts
// from `initial`), Save runs while the page's save rule holds, and a refused
// save's text stands beside the buttons.
import { useState, type Dispatch, type SetStateAction } from 'react';
import type { RecordFormProps } from '../data/recordFormProps';
import { FormFields, type FieldRow } from '../forms/FormFields';
import { FormDialog } from './FormDialog';

export interface RecordFormDialogProps<Form> extends Omit<RecordFormProps<Form>, 'editing'> {
  title: string;
  canSave: (form: Form) => boolean;
  /** The fields of the form as it stands; `setForm` serves fields drawn by the page itself. */
  fields: (form: Form, setForm: Dispatch<SetStateAction<Form>>) => readonly FieldRow<Form>[];
}

export function RecordFormDialog<Form extends object>({ title, initial, busy, failure, canSave, fields, onSave, onClose }: RecordFormDialogProps<Form>) {
  const [form, setForm] = useState(initial);
  return (
    <FormDialog title={title} saving={busy} canSave={canSave(form)} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <FormFields form={form} onChange={setForm} fields={fields(form, setForm)} />
    </FormDialog>
  );
}
