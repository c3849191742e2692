// The library workspace: figures, the catalogue and the loans, with the book,
// loan and return dialogs. Every change reloads the four lists together.
import { Add, Delete, Edit } from '@mui/icons-material';
import { Box, Button, Chip, IconButton, Tooltip, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import type { JsonObject, LibraryStats } from '../../api/commands.generated';
import { EditedRecordDialog } from '../../ui/dialogs/RecordFormDialog';
import { useRecordDialog, type DialogMode } from '../../ui/data/useRecordDialog';
import { recordChoices } from '../../ui/forms/FormFields';
import { optionalTexts } from '../../ui/forms/optionalValues';
import { readFailure, useCommand } from '../../ui/data/useCommand';
import { useRecordChanges } from '../../ui/data/useRecordChanges';
import { addDays } from '../../ui/format/days';
import { formatUsd, moneyValue } from '../../ui/format/money';
import { finiteOr0, typedNumber, typedNumberOr } from '../../ui/format/numbers';
import { capitalise, matchesSearch, orDash, text, todayUtc } from '../../ui/format/recordText';
import { ModulePageShell } from '../../ui/page/ModulePageShell';
import { SearchedRecordList } from '../../ui/list/SearchedRecordList';
import { getStudents } from '../school/api';
import { studentChoices } from '../welfare/recordFields';
import { createBook, createLoan, deleteBook, deleteLoan, getBooks, getLibraryStats, getLoans, returnLoan, updateBook } from './api';
import { useDateFormat } from '../dates/DateFormatProvider';
import type { Row } from '../../api/answers';

const noFigures: LibraryStats = { catalogue: 0, titles: 0, available: 0, activeLoans: 0, overdue: 0, fines: 0 };
const bookFields = ['title', 'author', 'isbn', 'barcode', 'category', 'publisher', 'notes'] as const;
type BookForm = Record<(typeof bookFields)[number], string> & { copies: number; available: number };
const newBook = (): BookForm => ({ title: '', author: '', isbn: '', barcode: '', category: '', publisher: '', notes: '', copies: 1, available: 1 });
interface LoanForm { bookId: string; borrowerId: string; dueDate: string; notes: string }
/** A return's fine as typed, under the loan's book and borrower. */
interface ReturnForm { fine: string; loan: string }
const bookInput = (form: BookForm, _original: BookForm | null, mode: DialogMode): JsonObject => ({
  title: form.title.trim(), copies: typedNumberOr(form.copies, 1), available: finiteOr0(form.available), ...optionalTexts(form, bookFields.slice(1), mode === 'edit'),
});
const loanInput = (form: LoanForm): JsonObject => ({
  bookId: form.bookId, borrowerId: form.borrowerId, borrowerType: 'student', dueDate: form.dueDate, ...optionalTexts(form, ['notes'], false),
});
// An empty fine is none; anything else that is not a number counts as 0.
const returnInput = (form: ReturnForm): JsonObject => ({ fine: form.fine.trim() === '' ? null : moneyValue(form.fine) });
const defaultDueDate = () => todayUtc(addDays(new Date(), 14));
const loanStatuses = ['active', 'overdue', 'returned'].map((value) => [value, capitalise(value)] as const);
const statusColor = (status: string) => ({ active: 'info', returned: 'success', overdue: 'error' } as const)[status as 'active'] ?? 'default';

export function LibraryView() {
  const { formatDay } = useDateFormat();
  const [tab, setTab] = useState(0);
  const [searchText, setSearchText] = useState('');
  const search = { placeholder: 'Search…', value: searchText, onChange: setSearchText };
  const [status, setStatus] = useState('all');
  const [category, setCategory] = useState('all');

  const stats = useCommand(() => getLibraryStats(), [], { shown: 'inline' });
  const bookList = useCommand(() => getBooks(category === 'all' ? null : { category }), [category]);
  const loanList = useCommand(() => getLoans(status === 'all' ? null : { status }), [status]);
  const studentList = useCommand(() => getStudents(undefined, 'active'), []);
  const figures: LibraryStats = stats.data ?? noFigures;
  const books: Row[] = bookList.data ?? [];
  const loans: Row[] = loanList.data ?? [];
  const students = (studentList.data ?? []) as Row[];

  const categories = useMemo(
    () => [...new Set(books.map((book) => text(book.category).trim()).filter(Boolean))].sort(),
    [books],
  );
  const changeTab = (next: number) => { setTab(next); setSearchText(''); setStatus('all'); setCategory('all'); };

  const { act } = useRecordChanges();
  const bookDialog = useRecordDialog<BookForm>({ create: createBook, update: updateBook });
  const loanDialog = useRecordDialog<LoanForm>({ create: createLoan, notices: { created: 'Book issued' } });
  const returnDialog = useRecordDialog<ReturnForm>({ update: (loanId, input) => returnLoan(loanId, input.fine as number | null), notices: { updated: 'Book returned' } });

  const shownBooks = books.filter((book) => matchesSearch(searchText, [book.title, book.author, book.isbn, book.category]));
  const shownLoans = loans.filter((loan) => matchesSearch(searchText, [loan.bookTitle, loan.borrowerName, loan.borrowerNumber]));

  return (
    <Box sx={{ maxWidth: 1700, mx: 'auto' }}>
      <ModulePageShell
        overline="Campus services"
        title="Library"
        subtitle="Manage the catalogue, issue loans to students, and process returns with overdue fines."
        heroChips={
          <Button variant="contained" startIcon={<Add />} onClick={() => (tab === 0 ? bookDialog.show(null, newBook()) : loanDialog.show(null, { bookId: '', borrowerId: '', dueDate: defaultDueDate(), notes: '' }))}>
            {tab === 0 ? 'Add book' : 'Issue loan'}
          </Button>
        }
        statCards={[
          { label: 'Titles', value: figures.titles },
          { label: 'Available copies', value: figures.available },
          { label: 'Active loans', value: figures.activeLoans },
          { label: 'Overdue fines', value: formatUsd(figures.fines) },
        ]}
        figuresLoading={stats.loading}
        figuresFailed={readFailure(stats)}
        tabs={[{ id: 0, label: 'Catalogue' }, { id: 1, label: 'Loans' }]}
        tabIndex={tab}
        onTabChange={changeTab}
      >
        {tab === 0 ? (
          <SearchedRecordList label="Books" outlined
            stackBelow="sm"
            search={search}
            filters={[categories.length > 0 && { label: 'Category', allLabel: 'All', value: category, options: categories.map((name) => [name, name] as const), onChange: setCategory }]}
            rows={shownBooks}
            loading={bookList.loading} failed={bookList.error !== null}
            emptyText="No books in the catalogue yet."
            columns={[
              { label: 'Title', cell: (book) => (<><Typography fontWeight={700}>{text(book.title)}</Typography>{text(book.isbn) && <Typography variant="caption">ISBN {text(book.isbn)}</Typography>}</>) },
              { label: 'Author', cell: (book) => orDash(text(book.author)) },
              { label: 'Category', cell: (book) => orDash(text(book.category)) },
              { label: 'Copies', align: 'right', cell: (book) => text(book.copies) },
              { label: 'Available', align: 'right', cell: (book) => <Chip size="small" label={text(book.available) || '0'} color={finiteOr0(book.available) > 0 ? 'success' : 'default'} /> },
              { label: '', align: 'right', cell: (book) => (<>
                <Tooltip title="Edit"><IconButton size="small" onClick={() => bookDialog.show(text(book._id), { ...newBook(), ...Object.fromEntries(bookFields.map((key) => [key, text(book[key])])), copies: typedNumberOr(finiteOr0(book.copies), 1), available: finiteOr0(book.available) })}><Edit fontSize="small" /></IconButton></Tooltip>
                <Tooltip title="Delete"><IconButton size="small" color="error" onClick={() => act(() => deleteBook(text(book._id)), 'Delete this book?')}><Delete fontSize="small" /></IconButton></Tooltip>
              </>) },
            ]}
          />
        ) : (
          <SearchedRecordList label="Loans" outlined
            stackBelow="sm"
            search={search}
            filters={[{ label: 'Status', allLabel: 'All', value: status, options: loanStatuses, onChange: setStatus }]}
            rows={shownLoans}
            loading={loanList.loading} failed={loanList.error !== null}
            emptyText="No loans yet."
            columns={[
              { label: 'Book', cell: (loan) => <Typography fontWeight={700}>{orDash(text(loan.bookTitle))}</Typography> },
              { label: 'Borrower', cell: (loan) => (<>{text(loan.borrowerName) || text(loan.borrowerId)}{text(loan.borrowerNumber) && <Typography variant="caption" display="block">{text(loan.borrowerNumber)}</Typography>}</>) },
              { label: 'Loan date', cell: (loan) => formatDay(loan.loanDate) },
              { label: 'Due', cell: (loan) => formatDay(loan.dueDate) },
              { label: 'Status', cell: (loan) => <Chip size="small" label={capitalise(text(loan.status))} color={statusColor(text(loan.status))} /> },
              { label: 'Fine', align: 'right', cell: (loan) => (moneyValue(loan.fine) ? formatUsd(loan.fine) : '—') },
              { label: '', align: 'right', cell: (loan) => (<>
                {text(loan.status) !== 'returned' && <Button size="small" onClick={() => returnDialog.show(text(loan._id), { fine: '', loan: `${text(loan.bookTitle)} — ${text(loan.borrowerName)}` })}>Return</Button>}
                <Tooltip title="Delete"><IconButton size="small" onClick={() => act(() => deleteLoan(text(loan._id)), 'Delete this loan record?')}><Delete fontSize="small" /></IconButton></Tooltip>
              </>) },
            ]}
          />
        )}
      </ModulePageShell>

      <EditedRecordDialog
        dialog={bookDialog} title={bookDialog.mode === 'edit' ? 'Edit book' : 'Add book'} payload={bookInput} canSave={(form) => !!form.title.trim()}
        fields={() => [
          { key: 'title', label: 'Title', required: true },
          [{ key: 'author', label: 'Author' }, { key: 'category', label: 'Category' }],
          [{ key: 'isbn', label: 'ISBN' }, { key: 'barcode', label: 'Barcode' }],
          [
            // A new book's copies are all on the shelf: Available follows Copies until saved.
            { key: 'copies', label: 'Copies', type: 'number', min: 1, whole: true, apply: (form, value) => {
              const copies = typedNumberOr(value, 1);
              return { ...form, copies, available: bookDialog.mode === 'new' ? copies : form.available };
            } },
            { key: 'available', label: 'Available', type: 'number', min: 0, whole: true, apply: (form, value) => ({ ...form, available: typedNumber(value) ?? 0 }) },
          ],
          { key: 'publisher', label: 'Publisher' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
      <EditedRecordDialog
        dialog={loanDialog} title="Issue loan" saveLabel="Issue" payload={loanInput} canSave={(form) => !!form.bookId && !!form.borrowerId && !!form.dueDate}
        fields={() => [
          { key: 'bookId', label: 'Book', required: true, choices: recordChoices(books.filter((book) => finiteOr0(book.available) > 0), { labelOf: (book) => `${text(book.title)} (${text(book.available)} available)` }) },
          { key: 'borrowerId', label: 'Student', required: true, choices: studentChoices(students) },
          { key: 'dueDate', label: 'Due date', type: 'date', required: true },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
      <EditedRecordDialog
        dialog={returnDialog} maxWidth="xs" title="Return book" saveLabel="Confirm return" savingLabel="Processing…" payload={returnInput} canSave={() => true}
        intro={<Typography>{returnDialog.editing?.form.loan}</Typography>}
        fields={() => [{ key: 'fine', label: 'Fine (optional)', type: 'number', money: true }]}
      />
    </Box>
  );
}
