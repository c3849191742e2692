// The graduation list of the active education level: candidates moved through
// clearance to graduation, with the add and edit dialog.
import { Add, Delete, Edit, PlayArrow } from '@mui/icons-material';
import { Button, Chip, IconButton, Tooltip, Typography } from '@mui/material';
import { useState } from 'react';
import type { GraduationStats, JsonObject } from '../../api/commands.generated';
import { EditedRecordDialog } from '../../ui/dialogs/RecordFormDialog';
import { useRecordDialog, type DialogMode } from '../../ui/data/useRecordDialog';
import { optionalTexts } from '../../ui/forms/optionalValues';
import { useCommand } from '../../ui/data/useCommand';
import { useRecordChanges } from '../../ui/data/useRecordChanges';
import { orDash, searched, text } from '../../ui/format/recordText';
import { SearchedRecordList } from '../../ui/list/SearchedRecordList';
import { getStudents } from '../school/api';
import { studentChoices } from '../welfare/recordFields';
import { LevelAreaPage } from '../school/level/LevelAreaPage';
import { ofLevel } from '../school/level/educationLevels';
import { useSchoolLevel } from '../school/level/SchoolLevelProvider';
import { createGraduationRecord, deleteGraduationRecord, getGraduationRecords, getGraduationStats, updateGraduationRecord } from './api';
import { useDateFormat } from '../dates/DateFormatProvider';
import type { Row } from '../../api/answers';
import { figureCards } from '../../ui/page/figureCards';

const statuses: Record<string, { label: string; color: 'info' | 'warning' | 'success' | 'error' }> = {
  eligible: { label: 'Eligible', color: 'info' },
  pending_clearance: { label: 'Pending clearance', color: 'warning' },
  cleared: { label: 'Cleared', color: 'success' },
  graduated: { label: 'Graduated', color: 'success' },
  deferred: { label: 'Deferred', color: 'error' },
};
const statusChoices = Object.entries(statuses).map(([value, { label }]) => [value, label] as const);
const noFigures: GraduationStats = { total: 0, eligible: 0, pending_clearance: 0, cleared: 0, graduated: 0, deferred: 0, certificates: 0 };
const formKeys = ['studentId', 'status', 'program', 'ceremonyDate', 'certificateNumber', 'gownSize', 'clearanceNotes', 'notes'] as const;
type Form = Record<(typeof formKeys)[number], string>;

export function GraduationView() {
  const { formatDay } = useDateFormat();
  const { activeLevel } = useSchoolLevel();
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState('all');

  const filters: JsonObject = status === 'all' ? { educationLevel: activeLevel } : { educationLevel: activeLevel, status };
  const list = useCommand(() => getGraduationRecords(filters), [activeLevel, status]);
  const stats = useCommand(() => getGraduationStats(), []);
  const studentList = useCommand(() => getStudents(undefined, 'active'), []);
  const rows: Row[] = list.data ?? [];
  const figures: GraduationStats = stats.data ?? noFigures;
  const students = (studentList.data ?? []) as Row[];
  const { act } = useRecordChanges();
  const dialog = useRecordDialog<Form>({ create: createGraduationRecord, update: updateGraduationRecord });

  const step = (row: Row, next: string) => act(() => updateGraduationRecord(text(row._id), { status: next }));
  const payload = (form: Form, _original: Form | null, mode: DialogMode): JsonObject => ({
    studentId: form.studentId, status: form.status, educationLevel: activeLevel,
    ...optionalTexts(form, ['program', 'certificateNumber', 'gownSize', 'clearanceNotes', 'notes', 'ceremonyDate'], mode === 'edit'),
  });

  const shown = searched(rows, search, (row) => [`${text(row.studentFirstName)} ${text(row.studentLastName)}`, row.studentNumber, row.program, row.certificateNumber]);

  return (
    <>
      <LevelAreaPage
        overline="Examinations"
        title="Graduation"
        subtitle="Track eligibility, clearance, certificates, and ceremony details for graduating students."
        actions={<Button variant="contained" startIcon={<Add />} onClick={() => dialog.show(null, { studentId: '', status: 'eligible', program: '', ceremonyDate: '', certificateNumber: '', gownSize: '', clearanceNotes: '', notes: '' })}>Add candidate</Button>}
        statCards={figureCards(figures, [['Eligible', 'eligible'], ['Cleared', 'cleared'], ['Graduated', 'graduated'], ['Certificates', 'certificates']])}
        figuresLoading={stats.loading}
        tabs={[]}
        tabIndex={0}
        onTabChange={() => undefined}
      >
        <SearchedRecordList label="Graduation list" outlined
          search={{ placeholder: 'Search student, program, certificate…', value: search, onChange: setSearch }}
          filters={[{ label: 'Status', allLabel: 'All', value: status, options: statusChoices, onChange: setStatus }]}
          rows={shown}
          loading={list.loading} failed={list.error !== null}
          stackBelow="sm"
          emptyText="No graduation candidates yet. Add an enrolled student to the list."
          columns={[
            { label: 'Student', cell: (row) => (<><Typography fontWeight={700}>{text(row.studentFirstName)} {text(row.studentLastName)}</Typography><Typography variant="caption">{text(row.studentNumber)}</Typography></>) },
            { label: 'Program', cell: (row) => orDash(text(row.program)) },
            { label: 'Status', cell: (row) => { const known = statuses[text(row.status)]; return <Chip size="small" label={known?.label ?? text(row.status)} color={known?.color ?? 'default'} />; } },
            { label: 'Ceremony', cell: (row) => formatDay(row.ceremonyDate) },
            { label: 'Certificate', cell: (row) => orDash(text(row.certificateNumber)) },
            { label: 'Gown', cell: (row) => orDash(text(row.gownSize)) },
            { label: '', align: 'right', cell: (row) => (<>
              {text(row.status) === 'eligible' && <Tooltip title="Start clearance"><IconButton size="small" onClick={() => step(row, 'pending_clearance')}><PlayArrow fontSize="small" /></IconButton></Tooltip>}
              {text(row.status) === 'pending_clearance' && <Button size="small" onClick={() => step(row, 'cleared')}>Clear</Button>}
              {text(row.status) === 'cleared' && <Button size="small" onClick={() => step(row, 'graduated')}>Graduate</Button>}
              <Tooltip title="Edit"><IconButton size="small" onClick={() => dialog.show(text(row._id), { ...Object.fromEntries(formKeys.map((key) => [key, text(row[key])])) as Form, ceremonyDate: text(row.ceremonyDate).slice(0, 10) })}><Edit fontSize="small" /></IconButton></Tooltip>
              <Tooltip title="Delete"><IconButton size="small" color="error" onClick={() => act(() => deleteGraduationRecord(text(row._id)), 'Remove this candidate from the graduation list?')}><Delete fontSize="small" /></IconButton></Tooltip>
            </>) },
          ]}
        />
      </LevelAreaPage>

      <EditedRecordDialog
        dialog={dialog} title={dialog.mode === 'edit' ? 'Edit candidate' : 'Add candidate'} payload={payload}
        canSave={(form) => dialog.mode === 'edit' || !!form.studentId}
        fields={() => [
          dialog.mode === 'new' && { key: 'studentId', label: 'Student', required: true, choices: studentChoices(ofLevel(students, activeLevel)) },
          { key: 'status', label: 'Status', choices: statusChoices },
          { key: 'program', label: 'Program' },
          [{ key: 'ceremonyDate', label: 'Ceremony date', type: 'date' }, { key: 'gownSize', label: 'Gown size' }],
          { key: 'certificateNumber', label: 'Certificate number', helperText: 'Auto-issued when status becomes graduated if left blank' },
          { key: 'clearanceNotes', label: 'Clearance notes', minRows: 2 },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
    </>
  );
}
