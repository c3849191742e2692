// The discipline case file: the school's figures, the incidents with their
// type and status filters and search, a one-click "Mark resolved", and the
// dialog of one incident.
import AddOutlined from '@mui/icons-material/AddOutlined';
import CheckCircleOutline from '@mui/icons-material/CheckCircleOutline';
import GavelOutlined from '@mui/icons-material/GavelOutlined';
import { Box, Button, Chip, IconButton, TableCell, TableRow, Tooltip, Typography } from '@mui/material';
import { useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { RecordTable } from '../../../ui/list/RecordTable';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { RowActions } from '../../../ui/list/RowActions';
import { listStateOf } from '../../../ui/list/listState';
import { ModulePageShell } from '../../../ui/page/ModulePageShell';
import { getStudents } from '../../school/api';
import { EducationLevelSwitcher } from '../../school/level/EducationLevelSwitcher';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { capitalised, count, rowsOf, studentName, studentsOfLevel, text } from '../../welfare/recordFields';
import { useRecordDialog } from '../../welfare/useRecordDialog';
import { createDisciplineRecord, deleteDisciplineRecord, getDisciplineRecords, getDisciplineStats, updateDisciplineRecord } from '../api';
import {
  incidentFormOf, incidentPayload, incidentStatusColours, incidentTypes, newIncidentForm, pointsCell, searchIncidents, typeColour, typeLabel,
  type IncidentForm,
} from '../incidentForms';
import { IncidentDialog } from './IncidentDialog';

const tabs = [{ id: 'incidents', label: 'Incidents' }];
const incidentStatuses = [['open', 'Open'], ['resolved', 'Resolved'], ['appealed', 'Appealed']] as const;
const emptyText = 'No discipline records yet. Record the first incident to begin the case file.';

export function DisciplineMainView() {
  const { activeLevel } = useSchoolLevel();
  const [type, setType] = useState('all');
  const [status, setStatus] = useState('all');
  const [search, setSearch] = useState('');
  const filters = { ...(type === 'all' ? {} : { recordType: type }), ...(status === 'all' ? {} : { status }) };
  const list = useCommand(() => getDisciplineRecords(filters), [type, status, activeLevel]);
  const stats = useCommand(() => getDisciplineStats(null), [type, status, activeLevel]);
  const students = useCommand(() => getStudents(undefined, 'active'), [type, status, activeLevel]);
  const dialog = useRecordDialog<IncidentForm>({
    create: createDisciplineRecord, update: updateDisciplineRecord, remove: deleteDisciplineRecord, deleteQuestion: 'Delete this discipline record?',
  });
  const resolve = useCommandAction((id: string) => updateDisciplineRecord(id, { status: 'resolved' }), { shown: 'notify' });

  const rows = rowsOf(list.data);
  const shown = searchIncidents(rows, search);
  const state = listStateOf({ loading: list.loading, failed: list.error !== null, total: rows.length, shown: shown.length });
  const figures = stats.data ?? {};
  const original = dialog.open?.record ? dialog.open.form : null;

  return (
    <ModulePageShell
      overline="Students"
      title="Discipline"
      subtitle="Record incidents, sanctions, parent meetings, and behavior points against enrolled students. KPIs update from live records."
      heroIcon={<GavelOutlined />}
      heroChips={(
        <>
          <EducationLevelSwitcher compact />
          <Button variant="contained" startIcon={<AddOutlined />} onClick={() => dialog.show(null, newIncidentForm())}>New incident</Button>
        </>
      )}
      statCards={[
        { label: 'Incidents', value: count(figures.total) },
        { label: 'Open', value: count(figures.open) },
        { label: 'Suspensions', value: count(figures.suspension) },
        { label: 'Points balance', value: count(figures.pointsBalance) },
      ]}
      tabs={tabs}
      tabIndex="incidents"
      onTabChange={() => undefined}
    >
      <ListToolbar placeholder="Search student, number, description…" search={search} onSearch={setSearch}>
        <FilterSelect label="Type" allLabel="All types" value={type} options={incidentTypes} onChange={setType} />
        <FilterSelect label="Status" allLabel="All" value={status} options={incidentStatuses} onChange={setStatus} />
      </ListToolbar>
      <RecordTable
        columns={['Date', 'Student', 'Type', 'Severity', 'Description', 'Points', 'Status', { label: 'Actions', align: 'right' }]}
        state={state}
        emptyText={emptyText}
        noMatchText={emptyText}
      >
        {shown.map((row) => {
          const points = pointsCell(row.points);
          const name = studentName(row);
          return (
            <TableRow key={text(row._id)} hover>
              <TableCell>{text(row.incidentDate).slice(0, 10)}</TableCell>
              <TableCell>
                <Typography variant="body2" fontWeight={700}>{name}</Typography>
                <Typography variant="caption" color="text.secondary">{text(row.studentNumber) || '—'}</Typography>
              </TableCell>
              <TableCell><Chip size="small" label={typeLabel(row.type)} color={typeColour(row.type)} /></TableCell>
              <TableCell>{capitalised(row.severity)}</TableCell>
              <TableCell sx={{ maxWidth: 260 }}>
                <Tooltip title={text(row.description)}>
                  <Typography variant="body2" noWrap>{text(row.description)}</Typography>
                </Tooltip>
                {Boolean(row.parentNotified) && <Typography variant="caption" color="success.main">Parent notified</Typography>}
              </TableCell>
              <TableCell><Box component="span" sx={{ fontWeight: 700, color: points.colour }}>{points.text}</Box></TableCell>
              <TableCell><Chip size="small" label={capitalised(row.status)} color={incidentStatusColours[text(row.status)] ?? 'default'} /></TableCell>
              <TableCell align="right">
                <RowActions name={name} onEdit={() => dialog.show(row, incidentFormOf(row))} onDelete={() => void dialog.askRemove(text(row._id))}>
                  {row.status === 'open' && (
                    <Tooltip title="Mark resolved">
                      <IconButton size="small" aria-label={`Mark resolved ${name}`} onClick={() => void resolve.run(text(row._id))}>
                        <CheckCircleOutline fontSize="small" />
                      </IconButton>
                    </Tooltip>
                  )}
                </RowActions>
              </TableCell>
            </TableRow>
          );
        })}
      </RecordTable>
      {dialog.open && (
        <IncidentDialog
          editing={dialog.open.record !== null}
          initial={dialog.open.form}
          students={studentsOfLevel(rowsOf(students.data), activeLevel)}
          saving={dialog.saving}
          failure={dialog.failure}
          onSave={(form) => void dialog.submit(incidentPayload(form, original))}
          onClose={dialog.close}
        />
      )}
    </ModulePageShell>
  );
}
