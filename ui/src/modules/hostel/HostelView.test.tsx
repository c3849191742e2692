import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { HostelView } from './HostelView';

const room = { _id: 'r1', hostelName: 'East wing', roomNumber: '12', capacity: 2, occupied: 1, gender: 'mixed' };

describe('HostelView changes', () => {
  afterEach(() => delete window.webkit);

  it('asks in the page before a delete, shows its refusal in the notification and a refused save inside the dialog', async () => {
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
    const confirm = vi.spyOn(window, 'confirm');
    const { calls } = installFakeBridge({
      hostel_get_stats_cmd: () => ({ success: true, data: { rooms: 1, capacity: 2, occupied: 1, available: 1, residents: 1, occupancyPct: 50 } }),
      hostel_get_rooms_cmd: () => ({ success: true, data: [room] }),
      hostel_get_allocations_cmd: () => ({ success: true, data: [] }),
      school_get_students_cmd: () => ({ success: true, data: [] }),
      hostel_delete_room_cmd: () => ({ success: false, error: 'Cannot delete a room with active residents' }),
      hostel_create_room_cmd: () => ({ success: false, error: 'Room 3 already exists in West wing' }),
    });
    renderPage(<HostelView />);
    const row = await screen.findByRole('row', { name: /East wing/ });

    fireEvent.click(within(row).getByRole('button', { name: 'Delete' }));
    const question = await screen.findByRole('dialog', { name: 'Confirm' });
    expect(within(question).getByText('Delete this room?')).toBeTruthy();
    fireEvent.click(within(question).getByRole('button', { name: 'Confirm' }));
    expect((await screen.findByRole('alert')).textContent).toContain('Cannot delete a room with active residents');
    expect(calls.filter((c) => c.command === 'hostel_delete_room_cmd')).toHaveLength(1);

    fireEvent.click(screen.getByRole('button', { name: 'Add room' }));
    const dialog = await screen.findByRole('dialog', { name: 'Add room' });
    fireEvent.change(within(dialog).getByLabelText(/Hostel name/), { target: { value: 'West wing' } });
    fireEvent.change(within(dialog).getByLabelText(/Room number/), { target: { value: '3' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Save' }));
    // The dialog stays open with the refusal beside its buttons.
    await within(dialog).findByText('Room 3 already exists in West wing');
    await waitFor(() => expect(within(dialog).getByRole('button', { name: 'Save' })).toBeTruthy());
    expect(alert).not.toHaveBeenCalled();
    expect(confirm).not.toHaveBeenCalled();
  });
});
