// The library workspace: figures, the catalogue and the loans, with the book,
// loan and return dialogs. Every change reloads the four lists together.
import { Add, Delete, Edit } from '@mui/icons-material';
import { Box, Button, Chip, IconButton, TextField, Tooltip, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import type { JsonObject, LibraryStats } from '../../api/commands.generated';
import { FormDialog } from '../../ui/dialogs/FormDialog';
import { FormFields, recordChoices } from '../../ui/forms/FormFields';
import { useCommand } from '../../ui/data/useCommand';
import { useRecordChanges } from '../../ui/data/useRecordChanges';
import { formatUsd } from '../../ui/format/money';
import { capitalise, matchesSearch, optionalText, orDash, text, todayUtc, type Row } from '../../ui/format/recordText';
import { ModulePageShell } from '../../ui/page/ModulePageShell';
import { SearchedRecordList } from '../../ui/list/SearchedRecordList';
import { getStudents } from '../school/api';
import { studentChoices } from '../welfare/recordFields';
import { createBook, createLoan, deleteBook, deleteLoan, getBooks, getLibraryStats, getLoans, returnLoan, updateBook } from './api';
import { useDateFormat } from '../dates/DateFormatProvider';

const noFigures: LibraryStats = { catalogue: 0, titles: 0, available: 0, activeLoans: 0, overdue: 0, fines: 0 };
const bookFields = ['title', 'author', 'isbn', 'barcode', 'category', 'publisher', 'notes'] as const;
type BookForm = Record<(typeof bookFields)[number], string> & { copies: number; available: number };
const newBook = (): BookForm => ({ title: '', author: '', isbn: '', barcode: '', category: '', publisher: '', notes: '', copies: 1, available: 1 });
const defaultDueDate = () => todayUtc(new Date(Date.now() + 14 * 86_400_000));
const loanStatuses = ['active', 'overdue', 'returned'].map((value) => [value, capitalise(value)] as const);
const statusColor = (status: string) => ({ active: 'info', returned: 'success', overdue: 'error' } as const)[status as 'active'] ?? 'default';

export function LibraryView() {
  const { formatDay } = useDateFormat();
  const [tab, setTab] = useState(0);
  const [searchText, setSearchText] = useState('');
  const search = { placeholder: 'Search…', value: searchText, onChange: setSearchText };
  const [status, setStatus] = useState('all');
  const [category, setCategory] = useState('all');
  const [bookDialog, setBookDialog] = useState<{ editing: Row | null; form: BookForm } | null>(null);
  const [loanForm, setLoanForm] = useState<{ bookId: string; borrowerId: string; dueDate: string; notes: string } | null>(null);
  const [returning, setReturning] = useState<{ loan: Row; fine: string } | null>(null);

  const stats = useCommand(() => getLibraryStats(), []);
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

  const { saving: busy, save: run, act, failure, dismissFailure } = useRecordChanges();

  const saveBook = () => {
    if (!bookDialog || !bookDialog.form.title.trim()) return;
    const { editing, form } = bookDialog;
    const payload: Record<string, unknown> = { title: form.title.trim(), copies: Number(form.copies) || 1, available: Number(form.available) };
    for (const key of bookFields.slice(1)) {
      const value = optionalText(form[key], editing !== null);
      if (value !== undefined) payload[key] = value;
    }
    const input = payload as JsonObject;
    void run(() => (editing ? updateBook(text(editing._id), input) : createBook(input)), () => setBookDialog(null));
  };
  const issueLoan = () => {
    if (!loanForm || !loanForm.bookId || !loanForm.borrowerId || !loanForm.dueDate) return;
    const input: JsonObject = { bookId: loanForm.bookId, borrowerId: loanForm.borrowerId, borrowerType: 'student', dueDate: loanForm.dueDate };
    if (loanForm.notes.trim()) input.notes = loanForm.notes.trim();
    void run(() => createLoan(input), () => setLoanForm(null));
  };
  const confirmReturn = () => {
    if (!returning) return;
    const fine = returning.fine.trim() === '' ? null : Number(returning.fine) || 0;
    void run(() => returnLoan(text(returning.loan._id), fine), () => setReturning(null));
  };

  const shownBooks = books.filter((book) => matchesSearch(searchText, [book.title, book.author, book.isbn, book.category]));
  const shownLoans = loans.filter((loan) => matchesSearch(searchText, [loan.bookTitle, loan.borrowerName, loan.borrowerNumber]));

  return (
    <Box sx={{ maxWidth: 1700, mx: 'auto' }}>
      <ModulePageShell
        overline="Campus services"
        title="Library"
        subtitle="Manage the catalogue, issue loans to students, and process returns with overdue fines."
        heroChips={
          <Button variant="contained" startIcon={<Add />} onClick={() => (tab === 0 ? setBookDialog({ editing: null, form: newBook() }) : setLoanForm({ bookId: '', borrowerId: '', dueDate: defaultDueDate(), notes: '' }))}>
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
        tabs={[{ id: 0, label: 'Catalogue' }, { id: 1, label: 'Loans' }]}
        tabIndex={tab}
        onTabChange={changeTab}
      >
        {tab === 0 ? (
          <SearchedRecordList outlined
            stackBelow="sm"
            search={search}
            filters={[categories.length > 0 && { label: 'Category', allLabel: 'All', value: category, options: categories.map((name) => [name, name] as const), onChange: setCategory }]}
            rows={shownBooks}
            loading={bookList.loading}
            emptyText="No books in the catalogue yet."
            columns={[
              { label: 'Title', cell: (book) => (<><Typography fontWeight={700}>{text(book.title)}</Typography>{text(book.isbn) && <Typography variant="caption">ISBN {text(book.isbn)}</Typography>}</>) },
              { label: 'Author', cell: (book) => orDash(text(book.author)) },
              { label: 'Category', cell: (book) => orDash(text(book.category)) },
              { label: 'Copies', align: 'right', cell: (book) => text(book.copies) },
              { label: 'Available', align: 'right', cell: (book) => <Chip size="small" label={text(book.available) || '0'} color={Number(book.available) > 0 ? 'success' : 'default'} /> },
              { label: '', align: 'right', cell: (book) => (<>
                <Tooltip title="Edit"><IconButton size="small" onClick={() => setBookDialog({ editing: book, form: { ...newBook(), ...Object.fromEntries(bookFields.map((key) => [key, text(book[key])])), copies: Number(book.copies) || 1, available: Number(book.available) || 0 } })}><Edit fontSize="small" /></IconButton></Tooltip>
                <Tooltip title="Delete"><IconButton size="small" color="error" onClick={() => act(() => deleteBook(text(book._id)), 'Delete this book?')}><Delete fontSize="small" /></IconButton></Tooltip>
              </>) },
            ]}
          />
        ) : (
          <SearchedRecordList outlined
            stackBelow="sm"
            search={search}
            filters={[{ label: 'Status', allLabel: 'All', value: status, options: loanStatuses, onChange: setStatus }]}
            rows={shownLoans}
            loading={loanList.loading}
            emptyText="No loans yet."
            columns={[
              { label: 'Book', cell: (loan) => <Typography fontWeight={700}>{orDash(text(loan.bookTitle))}</Typography> },
              { label: 'Borrower', cell: (loan) => (<>{text(loan.borrowerName) || text(loan.borrowerId)}{text(loan.borrowerNumber) && <Typography variant="caption" display="block">{text(loan.borrowerNumber)}</Typography>}</>) },
              { label: 'Loan date', cell: (loan) => formatDay(loan.loanDate) },
              { label: 'Due', cell: (loan) => formatDay(loan.dueDate) },
              { label: 'Status', cell: (loan) => <Chip size="small" label={capitalise(text(loan.status))} color={statusColor(text(loan.status))} /> },
              { label: 'Fine', align: 'right', cell: (loan) => (Number(loan.fine) ? formatUsd(loan.fine) : '—') },
              { label: '', align: 'right', cell: (loan) => (<>
                {text(loan.status) !== 'returned' && <Button size="small" onClick={() => setReturning({ loan, fine: '' })}>Return</Button>}
                <Tooltip title="Delete"><IconButton size="small" onClick={() => act(() => deleteLoan(text(loan._id)), 'Delete this loan record?')}><Delete fontSize="small" /></IconButton></Tooltip>
              </>) },
            ]}
          />
        )}
      </ModulePageShell>

      <FormDialog open={bookDialog !== null} title={bookDialog?.editing ? 'Edit book' : 'Add book'} saving={busy} canSave={!!bookDialog?.form.title.trim()} onClose={() => { dismissFailure(); setBookDialog(null); }} failure={failure} onSave={saveBook}>
        {bookDialog && (
          <FormFields form={bookDialog.form} onChange={(form) => setBookDialog({ ...bookDialog, form })} fields={[
            { key: 'title', label: 'Title', required: true },
            [{ key: 'author', label: 'Author' }, { key: 'category', label: 'Category' }],
            [{ key: 'isbn', label: 'ISBN' }, { key: 'barcode', label: 'Barcode' }],
            [
              { key: 'copies', label: 'Copies', type: 'number', apply: (form, value) => ({ ...form, copies: Number(value) || 1 }) },
              { key: 'available', label: 'Available', type: 'number', apply: (form, value) => ({ ...form, available: Number(value) || 0 }) },
            ],
            { key: 'publisher', label: 'Publisher' },
            { key: 'notes', label: 'Notes', minRows: 2 },
          ]} />
        )}
      </FormDialog>

      <FormDialog open={loanForm !== null} title="Issue loan" saveLabel="Issue" saving={busy} canSave={!!loanForm?.bookId && !!loanForm.borrowerId && !!loanForm.dueDate} onClose={() => { dismissFailure(); setLoanForm(null); }} failure={failure} onSave={issueLoan}>
        {loanForm && (
          <FormFields form={loanForm} onChange={setLoanForm} fields={[
            { key: 'bookId', label: 'Book', required: true, choices: recordChoices(books.filter((book) => Number(book.available) > 0), { labelOf: (book) => `${text(book.title)} (${text(book.available)} available)` }) },
            { key: 'borrowerId', label: 'Student', required: true, choices: studentChoices(students) },
            { key: 'dueDate', label: 'Due date', type: 'date', required: true },
            { key: 'notes', label: 'Notes', minRows: 2 },
          ]} />
        )}
      </FormDialog>

      <FormDialog open={returning !== null} maxWidth="xs" title="Return book" saveLabel="Confirm return" savingLabel="Processing…" saving={busy} canSave onClose={() => { dismissFailure(); setReturning(null); }} failure={failure} onSave={confirmReturn}>
        {returning && (<>
          <Typography>{text(returning.loan.bookTitle)} — {text(returning.loan.borrowerName)}</Typography>
          <TextField type="number" label="Fine (optional)" value={returning.fine} onChange={(event) => setReturning({ ...returning, fine: event.target.value })} />
        </>)}
      </FormDialog>
    </Box>
  );
}
