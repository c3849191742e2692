import { fireEvent, screen, waitFor } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { AttendancePage } from '../../../pages/attendance/AttendancePage';

describe('AttendancePage', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it('saves the marked register and, when the save fails, shows why and reads the register again', async () => {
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
    await waitFor(() => expect(reads()).toBeGreaterThan(before));
    const save = calls.find((c) => c.command === 'attendance_bulk_upsert_cmd');
    expect(save?.args).toEqual({ entries: [{ studentId: 'a', classId: 'c1', date: expect.any(String), status: 'late', method: 'manual' }] });
  });
});
