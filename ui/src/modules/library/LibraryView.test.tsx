import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { LibraryView } from './LibraryView';

const ok = (data: unknown) => () => ({ success: true, data });
const library = {
  library_get_stats_cmd: ok({ catalogue: 2, titles: 1, available: 2, activeLoans: 1, overdue: 0, fines: 0 }),
  library_get_books_cmd: ok([{ _id: 'b1', title: 'Atlas', copies: 2, available: 2 }]),
  library_get_loans_cmd: ok([{ _id: 'l1', bookTitle: 'Atlas', borrowerName: 'Ada Moyo', status: 'active', dueDate: '2026-03-01' }]),
  school_get_students_cmd: ok([{ _id: 's1', firstName: 'Ada', lastName: 'Moyo', studentNumber: 'N1' }]),
};

async function choose(dialog: HTMLElement, field: string, option: string) {
  fireEvent.mouseDown(within(dialog).getByRole('combobox', { name: new RegExp(field) }));
  fireEvent.click(await screen.findByRole('option', { name: option }));
}

describe('LibraryView', () => {
  afterEach(() => delete window.webkit);

  it('has a new book\'s Available follow its Copies and sends them both', async () => {
    const { calls } = installFakeBridge({ ...library, library_create_book_cmd: ok({ _id: 'b2' }) });
    renderPage(<LibraryView />);
    fireEvent.click(await screen.findByRole('button', { name: 'Add book' }));
    const dialog = await screen.findByRole('dialog', { name: 'Add book' });
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Title' }), { target: { value: 'Maps' } });
    fireEvent.change(within(dialog).getByRole('spinbutton', { name: 'Copies' }), { target: { value: '4' } });
    expect(within(dialog).getByRole<HTMLInputElement>('spinbutton', { name: 'Available' }).value).toBe('4');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(calls.find((call) => call.command === 'library_create_book_cmd')?.args).toMatchObject({ input: { title: 'Maps', copies: 4, available: 4 } }));
  });

  it.each(['-5', '7.5', '0.5'])('refuses copies of %s with the field\'s words and sends nothing', async (typed) => {
    const { calls } = installFakeBridge({ ...library, library_create_book_cmd: ok({ _id: 'b2' }) });
    renderPage(<LibraryView />);
    fireEvent.click(await screen.findByRole('button', { name: 'Add book' }));
    const dialog = await screen.findByRole('dialog', { name: 'Add book' });
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Title' }), { target: { value: 'Maps' } });
    fireEvent.change(within(dialog).getByRole('spinbutton', { name: 'Copies' }), { target: { value: typed } });
    expect(await within(dialog).findByText('Copies must be a whole number of at least 1')).toBeTruthy();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await new Promise((settle) => setTimeout(settle, 50));
    expect(calls.some((call) => call.command === 'library_create_book_cmd')).toBe(false);
  });

  it('confirms an issued loan and a returned book', async () => {
    const { calls } = installFakeBridge({ ...library, library_create_loan_cmd: ok({ _id: 'l2' }), library_return_loan_cmd: ok({ _id: 'l1', status: 'returned' }) });
    renderPage(<LibraryView />);
    fireEvent.click(await screen.findByRole('tab', { name: /Loans/ }));
    fireEvent.click(await screen.findByRole('button', { name: 'Issue loan' }));
    const issue = await screen.findByRole('dialog', { name: 'Issue loan' });
    await choose(issue, 'Book', 'Atlas (2 available)');
    await choose(issue, 'Student', 'Ada Moyo (N1)');
    fireEvent.click(within(issue).getByRole('button', { name: 'Issue' }));
    expect(await screen.findByText('Book issued')).toBeTruthy();
    expect(calls.some((call) => call.command === 'library_create_loan_cmd')).toBe(true);

    fireEvent.click(await screen.findByRole('button', { name: 'Return' }));
    const giveBack = await screen.findByRole('dialog', { name: 'Return book' });
    fireEvent.click(within(giveBack).getByRole('button', { name: 'Confirm return' }));
    expect(await screen.findByText('Book returned')).toBeTruthy();
  });
});
