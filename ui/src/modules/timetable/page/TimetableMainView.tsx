// The weekly class timetable: slots by day and period, refused by the native
// side when they clash with another slot's class, teacher or room.
import { Button } from '@mui/material';
import { useState } from 'react';
import { getSubjects } from '../../academics/api';
import { EditedRecordDialog } from '../../../ui/dialogs/RecordFormDialog';
import { recordChoices } from '../../../ui/forms/FormFields';
import { SearchedRecordList } from '../../../ui/list/SearchedRecordList';
import { filterOf } from '../../../api/call';
import { ofLevel } from '../../school/level/educationLevels';
import { orDash, rowsOf, searched, text } from '../../../ui/format/recordText';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { getClasses } from '../../school/api';
import { LevelAreaPage } from '../../school/level/LevelAreaPage';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { useCommand } from '../../../ui/data/useCommand';
import { RowActions } from '../../../ui/list/RowActions';
import { createTimetableSlot, deleteTimetableSlot, getTimetable, getTimetableStats, updateTimetableSlot } from '../api';
import { dayLabel, days, newSlotForm, slotFormOf, slotInput, timeRange, withSubject, type SlotForm } from '../slotForm';
import type { Row } from '../../../api/answers';
import { figureCards } from '../../../ui/page/figureCards';

const searchFields = (row: Row) => [text(row.className), text(row.subjectName), text(row.teacherName), text(row.room), dayLabel(row.day)];

export function TimetableMainView() {
  const { activeLevel } = useSchoolLevel();
  const [search, setSearch] = useState('');
  const [day, setDay] = useState('all');
  const [classFilter, setClassFilter] = useState('all');
  const stats = useCommand(() => getTimetableStats(), []);
  const slots = useCommand(() => getTimetable(filterOf({ day, classId: classFilter })), [day, classFilter]);
  const classes = useCommand(() => getClasses(undefined, activeLevel), [activeLevel]);
  const subjects = useCommand(() => getSubjects({ educationLevel: activeLevel }), [activeLevel]);
  const editor = useRecordDialog<SlotForm>({
    create: createTimetableSlot, update: updateTimetableSlot, remove: deleteTimetableSlot, deleteQuestion: 'Delete this timetable slot?',
  });

  const figures = stats.data ?? {};
  const levelClasses = ofLevel(rowsOf(classes.data), activeLevel);
  const levelSubjects = rowsOf(subjects.data);
  const classIds = new Set(levelClasses.map((row) => row._id));
  // With every class shown, slots of other levels' classes stay hidden.
  const rows = rowsOf(slots.data).filter((row) => classFilter !== 'all' || !row.classId || classIds.has(row.classId));
  const list = searched(rows, search, searchFields);

  return (
    <LevelAreaPage
      overline="Academics"
      title="Timetables"
      subtitle="Schedule class periods with live conflict checks for class, teacher, and room clashes."
      actions={<Button variant="contained" onClick={() => editor.show(null, newSlotForm())}>Add slot</Button>}
      statCards={figureCards(figures, [['Slots', 'slots'], ['Classes', 'classesScheduled'], ['Teachers', 'teachersScheduled'], ['Conflicts', 'conflicts']])}
      figuresLoading={stats.loading}
      tab={{ id: 'slots', label: 'Weekly timetable' }}
    >
      <SearchedRecordList label="Timetable"
        search={{ placeholder: 'Search class, subject, teacher, room…', value: search, onChange: setSearch }}
        filters={[
          { label: 'Day', allLabel: 'All days', value: day, options: days, onChange: setDay },
          { label: 'Class', allLabel: 'All classes', value: classFilter, options: recordChoices(levelClasses), onChange: setClassFilter },
        ]}
        columns={[
          { label: 'Day', cell: (row) => dayLabel(row.day) },
          { label: 'Period', cell: (row) => orDash(row.period) },
          { label: 'Class', sx: { fontWeight: 700 }, cell: (row) => orDash(row.className) },
          { label: 'Subject', cell: (row) => orDash(row.subjectName) },
          { label: 'Teacher', cell: (row) => orDash(row.teacherName) },
          { label: 'Room', cell: (row) => orDash(row.room) },
          { label: 'Time', cell: timeRange },
          {
            label: '',
            align: 'right',
            cell: (row) => (
              <RowActions
                name={`${dayLabel(row.day)} ${orDash(row.period)}`}
                onEdit={() => editor.show(text(row._id), slotFormOf(row))} onDelete={() => void editor.askRemove(text(row._id))}
              />
            ),
          },
        ]}
        rows={list} total={rows.length} loading={slots.loading} failed={slots.error !== null}
        emptyText="No timetable slots yet. Add a period for a class."
      />
      <EditedRecordDialog
        dialog={editor} title={editor.mode === 'edit' ? 'Edit slot' : 'Add slot'} canSave={(form) => form.classId !== ''}
        payload={(form, _original, mode) => slotInput(form, levelSubjects, mode)}
        fields={() => [
          { key: 'day', label: 'Day', required: true, choices: days },
          { key: 'period', label: 'Period', type: 'number', required: true, min: 1, max: 12 },
          { key: 'classId', label: 'Class', required: true, choices: recordChoices(levelClasses) },
          { key: 'subjectId', label: 'Subject', choices: recordChoices(levelSubjects, { none: 'None' }), apply: (old, subjectId) => withSubject(old, levelSubjects, subjectId) },
          { key: 'teacherName', label: 'Teacher' },
          { key: 'room', label: 'Room' },
          { key: 'startTime', label: 'Start time', type: 'time' },
          { key: 'endTime', label: 'End time', type: 'time' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
    </LevelAreaPage>
  );
}
