import { Button, Chip, Stack, Typography } from '@mui/material';
import { useDeferredValue, useMemo, useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { recordFormProps } from '../../../ui/data/recordFormProps';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { createStudent, deleteStudent, getClasses, getStudents, updateStudent, type Student } from '../api';
import { ofLevel } from '../level/educationLevels';
import { useLevelMeta, useSchoolLevel } from '../level/SchoolLevelProvider';
import { StudentDialog } from './StudentDialog';
import { emptyStudentForm, studentFormOf, studentMatches, studentInput, studentName, type StudentForm } from './studentForm';

const statusColor = (status: string) => (status === 'active' ? 'success' : status === 'withdrawn' ? 'warning' : 'default');
const capitalised = (text: string) => (text ? text[0].toUpperCase() + text.slice(1) : text);
const statusChoices = [['active', 'Active'], ['graduated', 'Graduated'], ['withdrawn', 'Withdrawn']] as const;
const narrowOnly = { display: { xs: 'block', sm: 'none' } } as const;

export function DirectoryTab() {
  const { activeLevel, settings } = useSchoolLevel();
  const meta = useLevelMeta();
  const { confirm } = useFeedback();
  const campuses = settings.campuses ?? [];
  const students = useCommand(() => getStudents(), []);
  const classes = useCommand(() => getClasses(undefined, activeLevel), [activeLevel]);
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState('all');
  // Typing stays quick with thousands of students: the list filters a beat behind the field.
  const deferredSearch = useDeferredValue(search);

  const dialog = useRecordDialog<StudentForm>({
    create: createStudent, update: updateStudent, notices: { created: 'Student enrolled', updated: 'Student updated', deleted: 'Student removed' },
  });
  const remove = useCommandAction((student: Student) => deleteStudent(student._id), {
    shown: 'notify',
    success: 'Student removed',
  });

  const editor = recordFormProps(dialog, (form) => studentInput(form, activeLevel));
  const levelStudents = useMemo(() => ofLevel(students.data ?? [], activeLevel), [students.data, activeLevel]);
  const shown = useMemo(
    () => levelStudents.filter((s) => (status === 'all' || s.status === status) && studentMatches(s, deferredSearch)),
    [levelStudents, status, deferredSearch],
  );

  const askRemove = async (student: Student) => {
    const number = student.studentNumber ? ` (${student.studentNumber})` : '';
    const confirmed = await confirm({
      title: 'Remove student',
      message: `Remove ${studentName(student)}${number}? This cannot be undone.`,
      confirmLabel: 'Remove',
    });
    if (confirmed) await remove.run(student);
  };

  // Below the small breakpoint the number, class and guardian columns give
  // way (the number moves under the name), so the status and the edit and
  // delete buttons stay on a phone-sized screen.
  const columns: RecordColumn<Student>[] = [
    { label: 'Student #', hideBelow: 'sm', cell: (student) => <Chip size="small" variant="outlined" label={student.studentNumber ?? ''} sx={{ fontFamily: 'monospace' }} /> },
    {
      label: 'Name',
      cell: (student) => (
        <>
          {studentName(student)}
          <Typography variant="caption" color="text.secondary" sx={{ ...narrowOnly, fontFamily: 'monospace' }}>{student.studentNumber}</Typography>
        </>
      ),
    },
    { label: meta.classLabel, hideBelow: 'sm', cell: (student) => student.className || '—' },
    {
      label: 'Guardian',
      hideBelow: 'sm',
      cell: (student) => (
        <>
          {student.guardianName || '—'}
          {student.guardianPhone && <Typography variant="caption" display="block" color="text.secondary">{student.guardianPhone}</Typography>}
        </>
      ),
    },
    { label: 'Status', cell: (student) => <Chip size="small" label={capitalised(student.status ?? '')} color={statusColor(student.status ?? '')} /> },
    {
      label: 'Actions',
      align: 'right',
      sx: { px: { xs: 0.5, sm: 2 } },
      cell: (student) => (
        <RowActions
          name={studentName(student)}
          onEdit={() => dialog.show(student._id, studentFormOf(student))}
          onDelete={() => void askRemove(student)}
          deleting={remove.pending}
        />
      ),
    },
  ];

  return (
    <Stack spacing={2}>
      <Typography variant="body2" color="text.secondary">
        {`${meta.studentLabel} directory · `}<strong>{meta.label}</strong>
      </Typography>
      <ListToolbar placeholder="Search by name, number, class…" search={search} onSearch={setSearch}>
        <FilterSelect label="Status" allLabel="All statuses" value={status} options={statusChoices} onChange={setStatus} />
        <Button variant="contained" sx={{ whiteSpace: 'nowrap', flexShrink: 0 }} onClick={() => dialog.show(null, emptyStudentForm)}>
          {`Enrol ${meta.studentLabel.toLowerCase()}`}
        </Button>
      </ListToolbar>
      <RecordTable label="Students"
        paged
        resetKey={`${activeLevel}|${status}|${deferredSearch}`}
        columns={columns}
        rows={shown}
        rowKey={(student) => student._id}
        total={levelStudents.length}
        loading={students.loading}
        failed={students.error !== null}
        emptyText="No students yet. Add your first enrolment."
        noMatchText="No students match this search or status."
      />
      {editor && (
        <StudentDialog
          {...editor}
          student={levelStudents.find((student) => student._id === dialog.editing?.id) ?? null}
          meta={meta}
          classes={classes.data ?? []}
          campuses={campuses}
        />
      )}
    </Stack>
  );
}
