import { fireEvent, render, screen, within } from '@testing-library/react';
import { RecordTable, type RecordColumn } from './RecordTable';

interface Payment { id: string; what: string }
const payments: Payment[] = [{ id: 'p1', what: 'Term fees' }, { id: 'p2', what: 'Uniform' }];

describe('RecordTable', () => {
  it('opens a row on a click, on Enter and on Space, but not from a button inside the row', () => {
    const opened: string[] = [];
    const deleted: string[] = [];
    const columns: RecordColumn<Payment>[] = [
      { label: 'What', cell: (row) => row.what },
      { label: '', cell: (row) => <button type="button" onClick={() => deleted.push(row.id)}>{`Delete ${row.what}`}</button> },
    ];
    render(<RecordTable label="Payments" columns={columns} rows={payments} rowKey={(row) => row.id} emptyText="None" onRowClick={(row) => opened.push(row.id)} />);
    const [first, second] = screen.getAllByRole('row').slice(1);
    expect(first.getAttribute('tabindex')).toBe('0');
    fireEvent.click(within(first).getByText('Term fees'));
    fireEvent.keyDown(second, { key: 'Enter' });
    fireEvent.keyDown(second, { key: ' ' });
    fireEvent.keyDown(second, { key: 'a' });
    const inner = screen.getByRole('button', { name: 'Delete Uniform' });
    fireEvent.click(inner);
    fireEvent.keyDown(inner, { key: 'Enter' });
    expect(opened).toEqual(['p1', 'p2', 'p2']);
    expect(deleted).toEqual(['p2']);
  });

  it('leaves rows out of the tab order when nothing opens them', () => {
    render(<RecordTable label="Payments" columns={[{ label: 'What', cell: (row: Payment) => row.what }]} rows={payments} rowKey={(row) => row.id} emptyText="None" />);
    expect(screen.getAllByRole('row')[1].hasAttribute('tabindex')).toBe(false);
    expect(screen.getByRole('table', { name: 'Payments' })).toBeTruthy();
  });

  it.each([
    ['loading, no rows yet', { loading: true }, { placeholders: 3, text: null }],
    ['loaded and empty', {}, { placeholders: 0, text: 'No payments yet' }],
  ] as const)('%s', (_, props, expected) => {
    const created: number[] = [];
    render(
      <RecordTable
        label="Payments"
        columns={[{ label: 'What', cell: (row: Payment) => row.what }, { label: 'More', hideBelow: 'sm', cell: () => '' }]}
        rows={[]}
        rowKey={(row) => row.id}
        emptyText="No payments yet"
        emptyHint="Record your first transaction"
        emptyAction={{ label: 'Create transaction', onClick: () => created.push(1) }}
        {...props}
      />,
    );
    expect(screen.queryAllByTestId('list-placeholder')).toHaveLength(expected.placeholders);
    if (expected.text === null) {
      expect(screen.queryByText('No payments yet')).toBeNull();
      expect(screen.queryByRole('button', { name: 'Create transaction' })).toBeNull();
      return;
    }
    screen.getByText(expected.text);
    screen.getByText('Record your first transaction');
    fireEvent.click(screen.getByRole('button', { name: 'Create transaction' }));
    expect(created).toEqual([1]);
  });

  it('unfolds one row detail at a time from its toggle', () => {
    render(
      <RecordTable
        label="Payments"
        columns={[{ label: 'What', cell: (row: Payment) => row.what }]}
        rows={payments}
        rowKey={(row) => row.id}
        emptyText="None"
        rowDetail={{ toggleLabel: (open) => (open ? 'Hide lines' : 'Show lines'), content: (row) => `Lines of ${row.what}` }}
      />,
    );
    const [first, second] = screen.getAllByRole('button', { name: 'Show lines' });
    fireEvent.click(first);
    screen.getByText('Lines of Term fees');
    expect(first.getAttribute('aria-expanded')).toBe('true');
    fireEvent.click(second);
    screen.getByText('Lines of Uniform');
    expect(screen.getAllByRole('button', { name: 'Show lines' })).toHaveLength(1);
  });
});
