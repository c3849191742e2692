import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { SchoolLevelProvider } from '../level/SchoolLevelProvider';
import { DirectoryTab } from './DirectoryTab';
import { SchoolMainView } from './SchoolMainView';

type Row = Record<string, unknown> & { _id: string };

/** A school kept in memory behind the fake bridge; creates fail once the register holds `capacity`. */
function fakeSchool(students: Row[], { capacity = Infinity, holdStudents }: { capacity?: number; holdStudents?: Promise<void> } = {}) {
  let next = students.length + 1;
  return installFakeBridge({
    school_get_settings_cmd: () => ({ success: true, data: { enabledLevels: ['primary'], defaultLevel: 'primary' } }),
    school_get_classes_cmd: () => ({ success: true, data: [] }),
    school_get_students_cmd: async () => {
      await holdStudents;
      return { success: true, data: students };
    },
    school_create_student_cmd: (args) => {
      if (students.length >= capacity) return { success: false, error: `Class capacity reached (${capacity})` };
      const student = { _id: `s${next}`, studentNumber: `ST26${String(next++).padStart(4, '0')}A`, status: 'active', ...(args.input as object) };
      students.push(student);
      return { success: true, data: student };
    },
    school_delete_student_cmd: (args) => {
      students.splice(students.findIndex((s) => s._id === args.studentId), 1);
      return { success: true, data: null };
    },
    school_get_dashboard_stats_cmd: () => ({ success: true, data: { totalStudents: students.length, activeStudents: students.length, classCount: 0 } }),
  });
}

const student = (i: number, extra: Partial<Row> = {}): Row => ({
  _id: `s${i}`, studentNumber: `ST26${String(i).padStart(4, '0')}A`, firstName: `Pupil${i}`, lastName: 'Moyo', status: 'active', ...extra,
});

const renderDirectory = () => renderPage(<SchoolLevelProvider><DirectoryTab /></SchoolLevelProvider>);
const enrol = async (first: string, last: string, dateOfBirth?: string) => {
  fireEvent.click(await screen.findByRole('button', { name: 'Enrol learner' }));
  const dialog = screen.getByRole('dialog');
  fireEvent.change(within(dialog).getByLabelText(/First name/), { target: { value: first } });
  fireEvent.change(within(dialog).getByLabelText(/Last name/), { target: { value: last } });
  if (dateOfBirth) fireEvent.change(within(dialog).getByLabelText(/Date of birth/), { target: { value: dateOfBirth } });
  fireEvent.click(within(dialog).getByRole('button', { name: 'Add student' }));
  return dialog;
};

describe('student directory', () => {
  afterEach(() => delete (window as { webkit?: unknown }).webkit);

  it('shows placeholders while loading, the invitation only when empty, and says when nothing matches', async () => {
    let release = () => undefined as void;
    const students: Row[] = [];
    fakeSchool(students, { holdStudents: new Promise<void>((resolve) => (release = resolve)) });
    const { unmount } = renderDirectory();
    expect((await screen.findAllByTestId('list-placeholder')).length).toBeGreaterThan(0);
    expect(screen.queryByText(/No students yet/)).toBeNull();
    release();
    await screen.findByText('No students yet. Add your first enrolment.');
    unmount();

    fakeSchool([student(1), student(2, { status: 'withdrawn' })]);
    renderDirectory();
    await screen.findByText('Pupil1 Moyo');
    fireEvent.change(screen.getByPlaceholderText('Search by name, number, class…'), { target: { value: 'nobody' } });
    await screen.findByText('No students match this search or status.');
    expect(screen.queryByText(/No students yet/)).toBeNull();
  });

  it('pages a long register and searches and filters all of it', async () => {
    fakeSchool(Array.from({ length: 60 }, (_, i) => student(i + 1, { status: i === 54 ? 'graduated' : 'active' })));
    renderDirectory();
    await screen.findByText('Pupil1 Moyo');
    expect(screen.getAllByRole('row')).toHaveLength(26);
    expect(screen.getByText('1–25 of 60')).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText('Search by name, number, class…'), { target: { value: 'pupil55' } });
    await screen.findByText('Pupil55 Moyo');
    fireEvent.change(screen.getByPlaceholderText('Search by name, number, class…'), { target: { value: '' } });
    fireEvent.mouseDown(screen.getByRole('combobox', { name: 'Status' }));
    fireEvent.click(screen.getByRole('option', { name: 'Graduated' }));
    await waitFor(() => expect(screen.getAllByRole('row')).toHaveLength(2));
    expect(screen.getByText('Pupil55 Moyo')).toBeTruthy();
  });

  it('keeps a failed enrolment open with the command text, and refuses a birth date in the future', async () => {
    const bridge = fakeSchool([student(1)], { capacity: 1 });
    renderDirectory();
    const dialog = await enrol('Tariro', 'Dube');
    expect((await within(dialog).findByRole('alert')).textContent).toContain('Class capacity reached (1)');
    expect(screen.getByRole('dialog')).toBe(dialog);

    fireEvent.change(within(dialog).getByLabelText(/Date of birth/), { target: { value: '2999-01-01' } });
    const creates = bridge.calls.filter((c) => c.command === 'school_create_student_cmd').length;
    fireEvent.click(within(dialog).getByRole('button', { name: 'Add student' }));
    expect(within(dialog).getByText('Date of birth cannot be in the future')).toBeTruthy();
    expect(bridge.calls.filter((c) => c.command === 'school_create_student_cmd')).toHaveLength(creates);
  });

  it('names the student in the confirmation and deletes only on confirm', async () => {
    const bridge = fakeSchool([student(1, { firstName: 'Anesu' })]);
    renderDirectory();
    fireEvent.click(await screen.findByRole('button', { name: 'Delete Anesu Moyo' }));
    const confirm = await screen.findByRole('dialog');
    expect(confirm.textContent).toContain('Remove Anesu Moyo (ST260001A)? This cannot be undone.');
    fireEvent.click(within(confirm).getByRole('button', { name: 'Cancel' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(bridge.calls.some((c) => c.command === 'school_delete_student_cmd')).toBe(false);

    fireEvent.click(screen.getByRole('button', { name: 'Delete Anesu Moyo' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Remove' }));
    await screen.findByText('No students yet. Add your first enrolment.');
    expect(bridge.calls.find((c) => c.command === 'school_delete_student_cmd')?.args).toEqual({ studentId: 's1' });
    expect((await screen.findByRole('alert')).textContent).toContain('Student removed');
  });

  it('moves the figures at the top of the page with each enrolment and removal', async () => {
    fakeSchool([student(1)]);
    renderPage(<SchoolLevelProvider><SchoolMainView /></SchoolLevelProvider>);
    const total = () => screen.getByText('Total students').parentElement?.parentElement?.textContent;
    await waitFor(() => expect(total()).toBe('Total students1'));
    fireEvent.click(screen.getByRole('tab', { name: 'Directory' }));
    const dialog = await enrol('Tariro', 'Dube');
    await waitFor(() => expect(dialog.isConnected).toBe(false));
    await waitFor(() => expect(total()).toBe('Total students2'));
    fireEvent.click(screen.getByRole('button', { name: 'Delete Tariro Dube' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Remove' }));
    await waitFor(() => expect(total()).toBe('Total students1'));
  });
});
