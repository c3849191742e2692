import { listStateOf } from '../../../ui/list/listState';
import { searched, type SearchedTab } from '../feeForms';

export { RecordTable as FeeTable, type RecordColumn as FeeColumn } from '../../../ui/list/RecordTable';

/** The rows a tab shows after its search, and what the table draws for them. */
export function shownRows<T extends object>(rows: readonly T[], tab: SearchedTab, search: string, load: { loading: boolean; failed: boolean }) {
  const shown = searched(rows, tab, search);
  return { shown, state: listStateOf({ ...load, total: rows.length, shown: shown.length }) };
}
