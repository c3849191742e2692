import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { AttendancePage } from '../../../pages/attendance/AttendancePage';

describe('AttendancePage', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it('saves the marked register and, when the save fails, shows why and keeps the marks for the next save', async () => {
    let saves = 0;
    const { calls } = installFakeBridge({
      school_get_settings_cmd: () => ({ success: true, data: { enabledLevels: ['primary'], defaultLevel: 'primary' } }),
      school_get_classes_cmd: () => ({ success: true, data: [] }),
      school_get_students_cmd: () => ({ success: true, data: [{ _id: 'a', firstName: 'Ada', lastName: 'Moyo', studentNumber: 'N1', classId: 'c1' }] }),
      attendance_get_cmd: () => ({ success: true, data: [] }),
      attendance_get_stats_cmd: () => ({ success: true, data: { total: 0, present: 0, absent: 0, late: 0, excused: 0 } }),
      attendance_get_term_stats_cmd: () => ({ success: true, data: { attendanceRate: 67, total: 3, term: { label: 'Term 1' } } }),
      attendance_bulk_upsert_cmd: () => (++saves === 1 ? { success: false, error: 'date is required' } : { success: true, data: { count: 1 } }),
    });
    renderPage(<AttendancePage />);
    await screen.findByText('67%');
    expect(screen.getByText('Term %')).toBeTruthy();
    fireEvent.click(await screen.findByRole('radio', { name: 'Late' }));
    const reads = () => calls.filter((c) => c.command === 'attendance_get_cmd').length;
    const before = reads();
    fireEvent.click(screen.getByRole('button', { name: 'Save attendance' }));
    await screen.findByText('date is required');
    // The failure reads nothing again: the teacher's mark stays as it was made.
    expect(reads()).toBe(before);
    expect(screen.getByRole('radio', { name: 'Late' }).getAttribute('aria-checked')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'Save attendance' }));
    await waitFor(() => expect(reads()).toBeGreaterThan(before));
    const sent = calls.filter((c) => c.command === 'attendance_bulk_upsert_cmd').map((c) => c.args);
    const late = { entries: [{ studentId: 'a', classId: 'c1', date: expect.any(String), status: 'late', method: 'manual' }] };
    expect(sent).toEqual([late, late]);
  });
});

describe('the register by keyboard', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  const pupils = [
    { _id: 'a', firstName: 'Ada', lastName: 'Moyo', studentNumber: 'N1', classId: 'c1' },
    { _id: 'b', firstName: 'Ben', lastName: 'Dube', studentNumber: 'N2', classId: 'c1' },
  ];
  let release = () => {};
  const register = () => installFakeBridge({
    school_get_settings_cmd: () => ({ success: true, data: { enabledLevels: ['primary'], defaultLevel: 'primary' } }),
    school_get_classes_cmd: () => ({ success: true, data: [] }),
    school_get_students_cmd: () => ({ success: true, data: pupils }),
    attendance_get_cmd: () => ({ success: true, data: [{ _id: 'r1', studentId: 'b', status: 'absent' }] }),
    attendance_get_stats_cmd: () => ({ success: true, data: { total: 0, present: 0, absent: 0, late: 0, excused: 0 } }),
    attendance_get_term_stats_cmd: () => ({ success: true, data: {} }),
    // Held until the test lets it go, so the test sees the save under way.
    attendance_bulk_upsert_cmd: () => new Promise((resolve) => { release = () => resolve({ success: true, data: { count: 2 } }); }),
  });
  const tabStops = (group: HTMLElement) => within(group).getAllByRole('radio').filter((chip) => chip.tabIndex === 0).map((chip) => chip.textContent);

  it('names each pupil\'s group by the full name and gives it one Tab stop, the chosen status', async () => {
    register();
    renderPage(<AttendancePage />);
    const ada = await screen.findByRole('radiogroup', { name: 'Status of Ada Moyo' });
    await waitFor(() => expect(tabStops(screen.getByRole('radiogroup', { name: 'Status of Ben Dube' }))).toEqual(['Absent']));
    expect(tabStops(ada)).toEqual(['Present']);
  });

  it('moves and chooses with the arrows, Home and End, wrapping at either end, and sends what was chosen', async () => {
    const { calls } = register();
    renderPage(<AttendancePage />);
    const ada = await screen.findByRole('radiogroup', { name: 'Status of Ada Moyo' });
    const checked = () => within(ada).getByRole('radio', { checked: true });
    for (const [key, status] of [['ArrowRight', 'Absent'], ['ArrowDown', 'Late'], ['End', 'Excused'], ['ArrowRight', 'Present'], ['ArrowLeft', 'Excused'], ['Home', 'Present'], ['ArrowUp', 'Excused']] as const) {
      fireEvent.keyDown(document.activeElement === document.body ? checked() : (document.activeElement as HTMLElement), { key });
      expect([checked().textContent, (document.activeElement as HTMLElement).textContent, tabStops(ada)]).toEqual([status, status, [status]]);
    }
    const save = screen.getByRole('button', { name: 'Save attendance' });
    save.focus();
    fireEvent.click(save);
    // A browser drops the focus of a button that becomes disabled.
    await waitFor(() => expect((save as HTMLButtonElement).disabled).toBe(true));
    save.blur();
    release();
    await screen.findByText('Attendance saved');
    await waitFor(() => expect(document.activeElement).toBe(save));
    const sent = calls.find((c) => c.command === 'attendance_bulk_upsert_cmd')?.args.entries as { studentId: string; status: string }[];
    expect(sent.map(({ studentId, status }) => [studentId, status])).toEqual([['a', 'excused'], ['b', 'absent']]);
  });
});
