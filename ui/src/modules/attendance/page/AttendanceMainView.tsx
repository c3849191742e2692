// The daily class register: pick a date and a class, mark each active student
// of the level and save the whole list in one call. A failed save is shown
// and the register keeps the teacher's marks, so the next Save sends them
// again; a save that succeeds reads the register and its figures anew.
import ChecklistOutlined from '@mui/icons-material/ChecklistOutlined';
import SaveOutlined from '@mui/icons-material/SaveOutlined';
import { Button, MenuItem, Stack, TextField, Typography } from '@mui/material';
import { useEffect, useMemo, useRef, useState } from 'react';
import { readFailure, useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { FormFailure } from '../../../ui/feedback/FormFailure';
import { RecordTable } from '../../../ui/list/RecordTable';
import { getClasses, getStudents } from '../../school/api';
import { LevelAreaPage } from '../../school/level/LevelAreaPage';
import { ofLevel } from '../../school/level/educationLevels';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { rowsOf, text, todayUtc } from '../../../ui/format/recordText';
import { finiteOr0 } from '../../../ui/format/numbers';
import { bulkUpsertAttendance, getAttendance, getAttendanceStats, getAttendanceTermStats } from '../api';
import { fourthFigure, registerEntries, registerStatuses, shownStudents, statusMapOf, statusOf } from '../registerForms';
import type { Row } from '../../../api/answers';
import { useDateFormat } from '../../dates/DateFormatProvider';
import { StatusRadioGroup } from './StatusRadioGroup';

const fullName = (student: Row) => `${text(student.firstName)} ${text(student.lastName)}`;

export function AttendanceMainView() {
  const { formatDay } = useDateFormat();
  const { activeLevel } = useSchoolLevel();
  const [date, setDate] = useState(() => todayUtc());
  const [classId, setClassId] = useState('');
  // The marks made on the register as it was read: a new read replaces them.
  const [edits, setEdits] = useState<{ read: unknown; marks: Record<string, string> }>({ read: undefined, marks: {} });

  const classes = useCommand(() => getClasses(undefined, activeLevel), [activeLevel]);
  const students = useCommand(() => getStudents(undefined, 'active'), [activeLevel]);
  const register = useCommand(() => getAttendance(classId ? { date, classId } : { date }), [date, classId]);
  const day = useCommand(() => getAttendanceStats(date, classId || null), [date, classId], { shown: 'inline' });
  const term = useCommand(() => getAttendanceTermStats(classId || null), [classId], { shown: 'inline' });
  const save = useCommandAction(bulkUpsertAttendance, { shown: 'inline', success: 'Attendance saved' });

  const records = rowsOf(register.data);
  // The stored statuses replace the marks whenever the register is read. The
  // marks belong to the read they were made on, so a tap is never undone by
  // a reset that lands after it.
  const stored = useMemo(() => statusMapOf(rowsOf(register.data)), [register.data]);
  const marks = edits.read === register.data ? edits.marks : stored;
  const mark = (id: string, status: string) =>
    setEdits((old) => ({ read: register.data, marks: { ...(old.read === register.data ? old.marks : stored), [id]: status } }));

  const shown = shownStudents(ofLevel(rowsOf(students.data), activeLevel), classId);
  const counts = day.data ?? {};
  const fourth = fourthFigure(term.data, finiteOr0(counts.total));

  // The Save button is disabled while it saves, which drops the focus to the
  // page; once the save is over the focus goes back where the user was.
  const focusBack = useRef<HTMLElement | null>(null);
  useEffect(() => {
    const back = focusBack.current;
    if (save.pending || !back) return;
    focusBack.current = null;
    if (back.isConnected) back.focus();
  }, [save.pending]);

  const saveRegister = async () => {
    focusBack.current = document.activeElement instanceof HTMLElement && document.activeElement !== document.body ? document.activeElement : null;
    await save.run(registerEntries(shown, marks, date, classId));
  };

  return (
    <LevelAreaPage
      overline="Academics"
      title="Attendance"
      subtitle="Mark daily class attendance — manual entry with offline sync support."
      heroIcon={<ChecklistOutlined />}
      statCards={[
        { label: 'Present', value: finiteOr0(counts.present) },
        { label: 'Absent', value: finiteOr0(counts.absent) },
        { label: 'Late', value: finiteOr0(counts.late) },
        { label: fourth.label, value: fourth.value },
      ]}
      figuresLoading={day.loading || term.loading}
      figuresFailed={readFailure(day) ?? readFailure(term)}
      alertSlot={save.error ? <FormFailure text={save.error} onClose={save.clearError} /> : undefined}
      tab={{ id: 'mark', label: 'Mark attendance' }}
    >
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5} sx={{ mb: 2 }}>
        <TextField size="small" type="date" label="Date" value={date} onChange={(event) => setDate(event.target.value)} slotProps={{ inputLabel: { shrink: true } }} />
        <TextField size="small" select label="Class (optional)" value={classId} onChange={(event) => setClassId(event.target.value)} sx={{ minWidth: 200 }}>
          <MenuItem value="">All students</MenuItem>
          {rowsOf(classes.data).map((klass) => <MenuItem key={text(klass._id)} value={text(klass._id)}>{text(klass.name)}</MenuItem>)}
        </TextField>
        <Button variant="contained" startIcon={<SaveOutlined />} disabled={save.pending || shown.length === 0} onClick={() => void saveRegister()} sx={{ ml: { sm: 'auto' } }}>
          {save.pending ? 'Saving…' : 'Save attendance'}
        </Button>
      </Stack>
      <RecordTable label="Class register"
        columns={[
          // On a phone the register keeps the name and the status buttons, the one thing a teacher taps.
          { label: 'Student #', sx: { fontWeight: 700 }, hideBelow: 'sm', cell: (student) => text(student.studentNumber) },
          { label: 'Name', cell: fullName },
          { label: 'Class', hideBelow: 'sm', cell: (student) => text(student.className) || '—' },
          {
            label: 'Status',
            cell: (student) => {
              const id = text(student._id);
              return (
                <StatusRadioGroup label={`Status of ${fullName(student)}`} statuses={registerStatuses} value={statusOf(marks, id)} onChange={(status) => mark(id, status)} />
              );
            },
          },
        ]}
        rows={shown}
        rowKey={(student) => text(student._id)}
        // The status buttons wait for the stored register: its answer replaces
        // the marks, so a tap before it arrived would be lost.
        loading={students.loading || register.loading}
        emptyText={`No active students found for this level${classId ? ' and class' : ''}.`}
      />
      {records.length > 0 && (
        <Typography variant="caption" color="text.secondary" sx={{ display: 'block', mt: 1.5 }}>
          {`${records.length} record(s) saved for ${formatDay(date)}.`}
        </Typography>
      )}
    </LevelAreaPage>
  );
}
