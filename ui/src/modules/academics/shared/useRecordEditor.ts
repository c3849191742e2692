// The record being edited (or a new one), its save through create or update,
// and the confirmed delete, for every academic list.
import { useState } from 'react';
import type { JsonObject } from '../../../api/commands.generated';
import type { ApiResponse } from '../../../api/envelope';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import type { FormMode } from './recordForms';

export interface RecordEditorOptions {
  create?: (input: JsonObject) => Promise<ApiResponse<unknown>>;
  update?: (id: string, input: JsonObject) => Promise<ApiResponse<unknown>>;
  remove: (id: string) => Promise<ApiResponse<unknown>>;
  /** The delete question, as "Delete this subject?". */
  question: string;
}

export interface Editing<Form> {
  id: string | null;
  form: Form;
}

export function useRecordEditor<Form>({ create, update, remove, question }: RecordEditorOptions) {
  const { confirm } = useFeedback();
  const [editing, setEditing] = useState<Editing<Form> | null>(null);
  const save = useCommandAction(
    ({ id, input }: { id: string | null; input: JsonObject }) => (id && update ? update(id, input) : create!(input)),
    { shown: 'inline' },
  );
  const removal = useCommandAction(remove, { shown: 'notify' });

  const open = (id: string | null, form: Form) => {
    save.clearError();
    setEditing({ id, form });
  };
  const mode: FormMode = editing?.id ? 'edit' : 'new';

  /** Saves the dialog's record; the dialog stays open with its values on a refusal. */
  const submit = async (input: JsonObject) => {
    if (!editing) return;
    const answer = await save.run({ id: editing.id, input });
    if (answer.success) setEditing(null);
  };

  const askRemove = async (id: string) => {
    if (await confirm({ title: 'Delete', message: question, confirmLabel: 'Delete' })) await removal.run(id);
  };

  return { editing, mode, open, close: () => setEditing(null), submit, askRemove, busy: save.pending, failure: save.error };
}
