// A record page's changes made outside `useRecordDialog`: a dialog's save
// shows a refusal inside the dialog, beside its buttons (the dialog stays
// open); a row's change is asked first in the shared confirmation when it has
// a question, and a refusal goes to the shared notification. A success reports
// the change, so every load on the page reloads.
import { useFeedback } from '../feedback/FeedbackProvider';
import type { ApiResponse } from '../../api/envelope';
import { useCommandAction } from './useCommandAction';

type Change = () => Promise<ApiResponse<unknown>>;

const changed = (change: Change) => change();

export function useRecordChanges() {
  const { confirm } = useFeedback();
  const dialogSave = useCommandAction(changed, { shown: 'inline' });
  const rowChange = useCommandAction(changed, { shown: 'notify' });

  /** A dialog's save: the dialog reads "Saving…" meanwhile and closes only on success. */
  const save = async (change: Change, close: () => void) => {
    if ((await dialogSave.run(change)).success) close();
  };

  /** A row's change, asked first when there is a question. */
  const act = (change: Change, question?: string) => {
    void (async () => {
      if (question !== undefined && !(await confirm({ title: 'Confirm', message: question }))) return;
      await rowChange.run(change);
    })();
  };

  return { saving: dialogSave.pending, failure: dialogSave.error, save, act, dismissFailure: dialogSave.clearError };
}
