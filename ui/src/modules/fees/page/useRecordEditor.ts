// What the three fee tabs share: the record being edited (or a new one), its
// save through create or update, and the confirmed delete.
import { useCallback, useState } from 'react';
import type { JsonObject } from '../../../api/commands.generated';
import type { ApiResponse } from '../../../api/envelope';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { useAddRequest } from './feeCells';

export interface RecordEditorOptions<Form> {
  /** The record's name in messages, as "Fee type". */
  noun: string;
  create: (input: JsonObject) => Promise<ApiResponse<unknown>>;
  update: (id: string, input: JsonObject) => Promise<ApiResponse<unknown>>;
  remove: (id: string) => Promise<ApiResponse<unknown>>;
  newForm: () => Form;
  /** The page's add-button count; a new press opens a new record. */
  addRequest: number;
}

export interface Editing<Form> {
  id: string | null;
  form: Form;
}

export function useRecordEditor<Form>({ noun, create, update, remove, newForm, addRequest }: RecordEditorOptions<Form>) {
  const { confirm } = useFeedback();
  const [editing, setEditing] = useState<Editing<Form> | null>(null);
  const save = useCommandAction(
    ({ id, input }: { id: string | null; input: JsonObject }) => (id ? update(id, input) : create(input)),
    { shown: 'inline', success: editing?.id ? `${noun} updated` : `${noun} added` },
  );
  const removal = useCommandAction(remove, { shown: 'notify', success: `${noun} deleted` });
  const { clearError } = save;

  const open = useCallback((id: string | null, form: Form) => {
    clearError();
    setEditing({ id, form });
  }, [clearError]);
  const openNew = useCallback(() => open(null, newForm()), [open, newForm]);
  useAddRequest(addRequest, openNew);

  /** Saves the dialog's record; the dialog closes only on success. */
  const submit = async (input: JsonObject) => {
    if (!editing) return;
    const answer = await save.run({ id: editing.id, input });
    if (answer.success) setEditing(null);
  };

  const askRemove = async (id: string) => {
    const message = `Delete this ${noun.toLowerCase()}?`;
    if (await confirm({ title: `Delete ${noun.toLowerCase()}`, message, confirmLabel: 'Delete' })) await removal.run(id);
  };

  return { editing, open, close: () => setEditing(null), submit, askRemove, busy: save.pending, failure: save.error };
}
