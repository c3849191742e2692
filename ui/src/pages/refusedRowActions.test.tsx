// A row's own button (publish, grade, delete) or a page's load that the
// native side refuses must show the refusal's text, not pass in silence.
import { fireEvent, screen, within } from '@testing-library/react';
import type { ReactElement } from 'react';
import { installFakeBridge, type FakeHandler } from '../test/fakeBridge';
import { renderPage } from '../test/renderPage';
import { ExamsPage } from './exams/ExamsPage';
import { GraduationPage } from './graduation/GraduationPage';
import { HostelPage } from './hostel/HostelPage';
import { LearningPage } from './lms/LearningPage';

const settings = () => ({ success: true, data: { enabledLevels: ['primary'], defaultLevel: 'primary' } });
const refused = (error: string) => () => ({ success: false, error });

const cases: { name: string; page: ReactElement; handlers: Record<string, FakeHandler>; row: string; button: string; error: string; confirmed?: boolean }[] = [
  {
    name: 'publishing a learning item', page: <LearningPage />, row: 'Fractions', button: 'Publish Fractions', error: 'Item is locked',
    handlers: { lms_get_cmd: () => ({ success: true, data: [{ _id: 'i1', title: 'Fractions', kind: 'course', status: 'draft' }] }), lms_update_cmd: refused('Item is locked') },
  },
  {
    name: 'moving an exam to grading', page: <ExamsPage />, row: 'Term test', button: 'Grade', error: 'Exam is locked',
    handlers: { exams_get_cmd: () => ({ success: true, data: [{ _id: 'e1', title: 'Term test', kind: 'test', status: 'scheduled' }] }), exams_update_cmd: refused('Exam is locked') },
  },
  {
    name: 'deleting a graduation candidate', page: <GraduationPage />, row: 'Ada', button: 'Delete', error: 'Candidate already graduated', confirmed: true,
    handlers: {
      graduation_get_cmd: () => ({ success: true, data: [{ _id: 'g1', studentFirstName: 'Ada', status: 'graduated' }] }),
      graduation_get_stats_cmd: () => ({ success: true, data: { total: 1, eligible: 0, pending_clearance: 0, cleared: 0, graduated: 1, deferred: 0, certificates: 0 } }),
      school_get_students_cmd: () => ({ success: true, data: [] }),
      graduation_delete_cmd: refused('Candidate already graduated'),
    },
  },
];

describe('a refused row action', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
    vi.restoreAllMocks();
  });

  it.each(cases)('shows its text: $name', async ({ page, handlers, row, button, error, confirmed }) => {
    installFakeBridge({ school_get_settings_cmd: settings, ...handlers });
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    renderPage(page);
    await screen.findByText(row, { exact: false });
    fireEvent.click(screen.getByRole('button', { name: button }));
    // A delete is asked first in the page's own confirmation.
    if (confirmed) fireEvent.click(within(await screen.findByRole('dialog', { name: 'Confirm' })).getByRole('button', { name: 'Confirm' }));
    await screen.findByText(error);
    expect(alert).not.toHaveBeenCalled();
  });

  it('shows a campus page\'s failed load instead of an empty list', async () => {
    installFakeBridge({
      hostel_get_stats_cmd: () => ({ success: true, data: { rooms: 0, capacity: 0, occupied: 0, available: 0, residents: 0, occupancyPct: 0 } }),
      hostel_get_rooms_cmd: refused('Not signed in'),
      hostel_get_allocations_cmd: () => ({ success: true, data: [] }),
    });
    renderPage(<HostelPage />);
    await screen.findByText('Not signed in');
    expect(await screen.findByText('The list could not be loaded.')).toBeTruthy();
    expect(screen.queryByText('No rooms yet.')).toBeNull();
  });
});
