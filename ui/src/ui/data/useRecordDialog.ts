// A record page's one add-or-edit dialog: the record being edited (or a new
// one), its save through create or update with a refusal shown inside the
// dialog, which closes only on success, and the confirmed delete, whose
// refusal goes to the shared notification.
import { useCallback, useState } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import type { ApiResponse } from '../../api/envelope';
import { useFeedback } from '../feedback/FeedbackProvider';
import { useCommandAction } from './useCommandAction';

export interface RecordDialogOptions {
  create?: (input: JsonObject) => Promise<ApiResponse<unknown>>;
  update?: (id: string, input: JsonObject) => Promise<ApiResponse<unknown>>;
  remove?: (id: string) => Promise<ApiResponse<unknown>>;
  /** The question asked before a delete, as "Delete this health record?". */
  deleteQuestion?: string;
  /** The title of that question; "Delete" when left out. */
  deleteTitle?: string;
  /** The confirmations shown on success; none for those left out. */
  notices?: { created?: string; updated?: string; deleted?: string };
}

export interface EditedRecord<Form> {
  /** The stored record's id; null for a new record. */
  id: string | null;
  form: Form;
}

export type DialogMode = 'new' | 'edit';

export function useRecordDialog<Form>({ create, update, remove, deleteQuestion = 'Delete this record?', deleteTitle = 'Delete', notices }: RecordDialogOptions) {
  const { confirm } = useFeedback();
  const [editing, setEditing] = useState<EditedRecord<Form> | null>(null);
  const save = useCommandAction(
    ({ id, input }: { id: string | null; input: JsonObject }) => (id && update ? update(id, input) : create!(input)),
    { shown: 'inline', success: notices && (editing?.id ? notices.updated : notices.created) },
  );
  const removal = useCommandAction((id: string) => remove!(id), { shown: 'notify', success: notices?.deleted });
  const { clearError } = save;

  const show = useCallback((id: string | null, form: Form) => {
    clearError();
    setEditing({ id, form });
  }, [clearError]);
  const close = useCallback(() => setEditing(null), []);

  /** Saves the dialog's record; the dialog stays open with its values on a refusal. */
  const submit = async (input: JsonObject) => {
    if (!editing) return;
    const answer = await save.run({ id: editing.id, input });
    if (answer.success) setEditing(null);
  };

  const askRemove = async (id: string) => {
    if (await confirm({ title: deleteTitle, message: deleteQuestion, confirmLabel: 'Delete' })) await removal.run(id);
  };

  const mode: DialogMode = editing?.id ? 'edit' : 'new';
  return { editing, mode, show, close, submit, askRemove, saving: save.pending, failure: save.error };
}

/** The dialog a page holds, as its form dialog and the save's props take it. */
export type RecordDialog<Form> = ReturnType<typeof useRecordDialog<Form>>;
