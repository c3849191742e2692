// Pieces shared by the fee tables: the invoices' status colours, what the page gives each
// tab, the rows the shared table shows, and the record dialog with its
// messages, opened for a new record by the page's add button.
import { useEffect, useRef } from 'react';
import { useRecordDialog, type RecordDialogOptions } from '../../../ui/data/useRecordDialog';
import { text } from '../../../ui/format/recordText';
import { searched, type SearchedTab } from '../feeForms';

import type { StatusColours } from '../../../ui/tone/StatusChip';
import type { Row } from '../../../api/answers';

/** The colours of the invoices' statuses; scholarships keep theirs grey. */
export const invoiceColours: StatusColours = { pending: 'warning', partial: 'info', paid: 'success', overdue: 'error', cancelled: 'default' };

/** What the fee page gives each tab: its records as loaded, the search, and the count of add-button presses. */
export interface FeeTabProps {
  rows: Row[];
  loading: boolean;
  failed: boolean;
  search: string;
  addRequest: number;
}

/** The shared table's rows of a tab: the records the search leaves, the count before it, and the load's state. */
export function feeTableRows({ rows, loading, failed, search }: FeeTabProps, tab: SearchedTab) {
  return { rows: searched(rows, tab, search), total: rows.length, loading, failed, rowKey: (row: Row) => text(row._id) };
}

/** Calls `open` each time the page's add button is pressed after this tab mounted. */
function useAddRequest(addRequest: number, open: () => void) {
  const seen = useRef(addRequest);
  useEffect(() => {
    if (addRequest === seen.current) return;
    seen.current = addRequest;
    open();
  }, [addRequest, open]);
}

/**
 * A fee tab's dialog: its commands, the messages naming the record ("Fee type
 * added"), the delete question, and a new record's form on each press of the
 * page's add button.
 */
export function useFeeDialog<Form>(noun: string, commands: Pick<RecordDialogOptions, 'create' | 'update' | 'remove'>, addRequest: number, newForm: () => Form) {
  const lower = noun.toLowerCase();
  const dialog = useRecordDialog<Form>({
    ...commands,
    deleteTitle: `Delete ${lower}`,
    deleteQuestion: `Delete this ${lower}?`,
    notices: { created: `${noun} added`, updated: `${noun} updated`, deleted: `${noun} deleted` },
  });
  const { show } = dialog;
  useAddRequest(addRequest, () => show(null, newForm()));
  return dialog;
}
