// The record being edited in a tab's dialog (a new one has no id), and its
// save through create or update; the dialog closes only on success.
import { useState } from 'react';
import type { ApiResponse } from '../../../api/envelope';
import { useCommandAction } from '../../../ui/data/useCommandAction';

export interface Editing<Form> {
  id: string | null;
  form: Form;
}

export interface FormEditorOptions<Form> {
  /** The record's name in the confirmation, as "Budget". */
  noun: string;
  create: (form: Form) => Promise<ApiResponse<unknown>>;
  update: (id: string, form: Form) => Promise<ApiResponse<unknown>>;
}

export function useFormEditor<Form>({ noun, create, update }: FormEditorOptions<Form>) {
  const [editing, setEditing] = useState<Editing<Form> | null>(null);
  const save = useCommandAction(
    ({ id, form }: Editing<Form>) => (id ? update(id, form) : create(form)),
    { shown: 'inline', success: editing?.id ? `${noun} updated` : `${noun} saved` },
  );
  const { clearError } = save;
  return {
    editing,
    open: (id: string | null, form: Form) => {
      clearError();
      setEditing({ id, form });
    },
    /** What the dialog needs; null while none is open. */
    dialog: editing && {
      editing: editing.id !== null,
      initial: editing.form,
      busy: save.pending,
      failure: save.error,
      onClose: () => setEditing(null),
      onSave: (form: Form) => void save.run({ id: editing.id, form }).then((answer) => answer.success && setEditing(null)),
    },
  };
}
