// What the welfare pages share about their one dialog: the record being
// edited (or a new one), the save through create or update with its failure
// shown in the dialog, and the confirmed delete.
import { useCallback, useState } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import type { ApiResponse } from '../../api/envelope';
import { useCommandAction } from '../../ui/data/useCommandAction';
import { useFeedback } from '../../ui/feedback/FeedbackProvider';
import type { Row } from './recordFields';

export interface RecordDialogOptions {
  create: (input: JsonObject) => Promise<ApiResponse<unknown>>;
  update: (id: string, input: JsonObject) => Promise<ApiResponse<unknown>>;
  remove: (id: string) => Promise<ApiResponse<unknown>>;
  /** The question asked before a delete, as "Delete this health record?". */
  deleteQuestion: string;
}

export interface DialogRecord<Form> {
  /** The stored record, none for a new one. */
  record: Row | null;
  form: Form;
}

export function useRecordDialog<Form>({ create, update, remove, deleteQuestion }: RecordDialogOptions) {
  const { confirm } = useFeedback();
  const [open, setOpen] = useState<DialogRecord<Form> | null>(null);
  const save = useCommandAction(
    ({ id, input }: { id: string | null; input: JsonObject }) => (id ? update(id, input) : create(input)),
    { shown: 'inline' },
  );
  const removal = useCommandAction(remove, { shown: 'notify' });
  const { clearError } = save;

  const show = useCallback((record: Row | null, form: Form) => {
    clearError();
    setOpen({ record, form });
  }, [clearError]);

  /** Saves the dialog's record; the dialog closes only on success. */
  const submit = async (input: JsonObject) => {
    if (!open) return;
    const id = open.record && typeof open.record._id === 'string' ? open.record._id : null;
    const answer = await save.run({ id, input });
    if (answer.success) setOpen(null);
  };

  const askRemove = async (id: string) => {
    if (await confirm({ title: 'Delete', message: deleteQuestion, confirmLabel: 'Delete' })) await removal.run(id);
  };

  return {
    open,
    show,
    close: () => setOpen(null),
    submit,
    askRemove,
    saving: save.pending,
    failure: save.error,
  };
}
