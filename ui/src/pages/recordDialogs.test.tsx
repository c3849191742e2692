// The record pages' dialogs send what was typed and chosen: a field that
// changes more of the form (a new route clears the stop), an edit that
// clears an emptied field, and a student record's edit measured against the
// record as stored.
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../test/fakeBridge';
import { renderPage } from '../test/renderPage';
import { HealthPage } from './health/HealthPage';
import { LibraryPage } from './library/LibraryPage';
import { TransportPage } from './transport/TransportPage';
import type { Row } from '../api/answers';

const ok = (data: unknown) => () => ({ success: true, data });

async function choose(dialog: HTMLElement, field: string, option: string) {
  fireEvent.mouseDown(within(dialog).getByRole('combobox', { name: new RegExp(field) }));
  fireEvent.click(await screen.findByRole('option', { name: option }));
}

describe('a record dialog', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it('offers the chosen route\'s stops and forgets the stop when the route changes', async () => {
    const { calls } = installFakeBridge({
      transport_get_stats_cmd: ok({ routes: 2, vehicles: 0, students: 0, allocations: 0 }),
      transport_get_routes_cmd: ok([{ _id: 'r1', name: 'Loop', stops: ['Gate', 'Mall'] }, { _id: 'r2', name: 'Direct' }]),
      transport_get_allocations_cmd: ok([]),
      school_get_students_cmd: ok([{ _id: 's1', firstName: 'Ada', lastName: 'Moyo', studentNumber: 'N1' }]),
      transport_create_allocation_cmd: ok({ _id: 'a1' }),
    });
    renderPage(<TransportPage />);
    fireEvent.click(await screen.findByRole('tab', { name: 'Allocations' }));
    fireEvent.click(screen.getByRole('button', { name: 'Assign student' }));
    const dialog = await screen.findByRole('dialog');
    await choose(dialog, 'Route', 'Loop');
    await choose(dialog, 'Pickup stop', 'Mall');
    await choose(dialog, 'Route', 'Direct');
    const stop = within(dialog).getByRole<HTMLInputElement>('textbox', { name: 'Pickup stop' });
    expect(stop.value).toBe('');
    fireEvent.change(stop, { target: { value: 'Corner' } });
    await choose(dialog, 'Student', 'Ada Moyo (N1)');
    fireEvent.click(within(dialog).getByRole('button', { name: 'Assign' }));
    await waitFor(() => expect(calls.find((call) => call.command === 'transport_create_allocation_cmd')?.args)
      .toEqual({ input: { routeId: 'r2', studentId: 's1', pickupStop: 'Corner' } }));
  });

  it('sends an edited book with an emptied field cleared and the copies as a number', async () => {
    const { calls } = installFakeBridge({
      library_get_stats_cmd: ok({ catalogue: 1, titles: 1, available: 2, activeLoans: 0, overdue: 0, fines: 0 }),
      library_get_books_cmd: ok([{ _id: 'b1', title: 'Atlas', author: 'Dube', copies: 2, available: 2 }]),
      library_get_loans_cmd: ok([]),
      school_get_students_cmd: ok([]),
      library_update_book_cmd: ok({ _id: 'b1' }),
    });
    renderPage(<LibraryPage />);
    const row = (await screen.findByText('Atlas')).closest('tr') as HTMLElement;
    fireEvent.click(within(row).getByRole('button', { name: 'Edit' }));
    const dialog = await screen.findByRole('dialog', { name: 'Edit book' });
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Author' }), { target: { value: '' } });
    fireEvent.change(within(dialog).getByRole('spinbutton', { name: 'Copies' }), { target: { value: '3' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(calls.find((call) => call.command === 'library_update_book_cmd')?.args).toEqual({
      bookId: 'b1', input: { title: 'Atlas', copies: 3, available: 2, author: null, isbn: null, barcode: null, category: null, publisher: null, notes: null },
    }));
  });

  it('clears on an edit only what the stored record had and the user emptied, and stays open on a refusal', async () => {
    let refuse = true;
    const { calls } = installFakeBridge({
      school_get_settings_cmd: ok({ enabledLevels: ['primary'], defaultLevel: 'primary' }),
      health_get_cmd: ok([{ _id: 'h1', studentId: 's1', studentFirstName: 'Ada', type: 'clinic_visit', title: 'Headache', diagnosis: 'Migraine', recordDate: '2026-03-04' }]),
      health_get_stats_cmd: ok({ total: 1 }),
      school_get_students_cmd: ok([{ _id: 's1', firstName: 'Ada', lastName: 'Moyo', studentNumber: 'N1' }]),
      health_update_cmd: () => (refuse ? { success: false, error: 'Record is locked' } : { success: true, data: { _id: 'h1' } }),
    });
    renderPage(<HealthPage />);
    fireEvent.click(await screen.findByRole('button', { name: /^Edit Ada/ }));
    const dialog = await screen.findByRole('dialog', { name: 'Edit health record' });
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Diagnosis / condition' }), { target: { value: '' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save changes' }));
    await within(dialog).findByText('Record is locked');
    expect(within(dialog).getByRole<HTMLInputElement>('textbox', { name: 'Diagnosis / condition' }).value).toBe('');
    refuse = false;
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save changes' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    const input = calls.filter((call) => call.command === 'health_update_cmd').at(-1)?.args.input as Row;
    expect(input).toMatchObject({ diagnosis: null, title: 'Headache' });
    expect(input).not.toHaveProperty('treatment');
  });
});
