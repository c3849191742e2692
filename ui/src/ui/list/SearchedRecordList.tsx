// A list of stored records under its toolbar: the search over the loaded
// rows, the server-side filters and the page's own controls, then the one
// record table, each row keyed by its stored id.
import type { ReactNode } from 'react';
import { text } from '../format/recordText';
import { FilterSelect, ListToolbar, type FilterSelectProps } from './ListToolbar';
import { RecordTable, type RecordTableProps } from './RecordTable';
import type { Row } from '../../api/answers';

export interface SearchedRecordListProps extends Omit<RecordTableProps<Row>, 'rowKey'> {
  search: { placeholder: string; value: string; onChange: (text: string) => void };
  filters?: readonly (FilterSelectProps | false)[];
  /** Drawn after the filters in the toolbar. */
  toolbarEnd?: ReactNode;
}

const storedId = (row: Row) => text(row._id);

export function SearchedRecordList({ search, filters = [], toolbarEnd, ...table }: SearchedRecordListProps) {
  return (
    <>
      <ListToolbar placeholder={search.placeholder} search={search.value} onSearch={search.onChange}>
        {filters.map((filter) => filter && <FilterSelect key={filter.label} {...filter} />)}
        {toolbarEnd}
      </ListToolbar>
      <RecordTable rowKey={storedId} {...table} />
    </>
  );
}
