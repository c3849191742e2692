// The discipline case file: the school's figures, the incidents with their
// type and status filters and search, a one-click "Mark resolved", and the
// dialog of one incident.
import AddOutlined from '@mui/icons-material/AddOutlined';
import CheckCircleOutline from '@mui/icons-material/CheckCircleOutline';
import GavelOutlined from '@mui/icons-material/GavelOutlined';
import { Box, Button, Chip, IconButton, Tooltip, Typography } from '@mui/material';
import { useState } from 'react';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { capitalise, text } from '../../../ui/format/recordText';
import type { RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { studentName } from '../../welfare/recordFields';
import { StudentNameCell } from '../../welfare/StudentNameCell';
import { StudentRecordPage } from '../../welfare/StudentRecordPage';
import { useStudentRecords } from '../../welfare/useStudentRecords';
import { createDisciplineRecord, deleteDisciplineRecord, getDisciplineRecords, getDisciplineStats, updateDisciplineRecord } from '../api';
import {
  incidentFormOf, incidentStatusColours, incidentTypes, newIncidentForm, pointsCell, searchIncidents, typeColour, typeLabel,
  type IncidentForm,
} from '../incidentForms';
import { IncidentDialog } from './IncidentDialog';
import { useDateFormat } from '../../dates/DateFormatProvider';
import type { Row } from '../../../api/answers';
import { figureCards } from '../../../ui/page/figureCards';

const incidentStatuses = [['open', 'Open'], ['resolved', 'Resolved'], ['appealed', 'Appealed']] as const;
const emptyText = 'No discipline records yet. Record the first incident to begin the case file.';

export function DisciplineMainView() {
  const { formatDay } = useDateFormat();
  const [type, setType] = useState('all');
  const [status, setStatus] = useState('all');
  const [search, setSearch] = useState('');
  const filters = { ...(type === 'all' ? {} : { recordType: type }), ...(status === 'all' ? {} : { status }) };
  const records = useStudentRecords(() => getDisciplineRecords(filters), () => getDisciplineStats(null), [type, status]);
  const dialog = useRecordDialog<IncidentForm>({
    create: createDisciplineRecord, update: updateDisciplineRecord, remove: deleteDisciplineRecord, deleteQuestion: 'Delete this discipline record?',
  });
  const resolve = useCommandAction((id: string) => updateDisciplineRecord(id, { status: 'resolved' }), { shown: 'notify' });
  const figures = records.figures;

  const columns: RecordColumn<Row>[] = [
    { label: 'Date', cell: (row) => formatDay(row.incidentDate) },
    { label: 'Student', cell: (row) => <StudentNameCell row={row} /> },
    { label: 'Type', cell: (row) => <Chip size="small" label={typeLabel(row.type)} color={typeColour(row.type)} /> },
    { label: 'Severity', cell: (row) => capitalise(row.severity) },
    {
      label: 'Description',
      sx: { maxWidth: 260 },
      cell: (row) => (
        <>
          <Tooltip title={text(row.description)}>
            <Typography variant="body2" noWrap>{text(row.description)}</Typography>
          </Tooltip>
          {Boolean(row.parentNotified) && <Typography variant="caption" color="success.main">Parent notified</Typography>}
        </>
      ),
    },
    {
      label: 'Points',
      cell: (row) => {
        const points = pointsCell(row.points);
        return <Box component="span" sx={{ fontWeight: 700, color: points.colour }}>{points.text}</Box>;
      },
    },
    { label: 'Status', cell: (row) => <Chip size="small" label={capitalise(row.status)} color={incidentStatusColours[text(row.status)] ?? 'default'} /> },
    {
      label: 'Actions',
      align: 'right',
      cell: (row) => {
        const name = studentName(row);
        return (
          <RowActions name={name} onEdit={() => dialog.show(text(row._id), incidentFormOf(row))} onDelete={() => void dialog.askRemove(text(row._id))}>
            {row.status === 'open' && (
              <Tooltip title="Mark resolved">
                <IconButton size="small" aria-label={`Mark resolved ${name}`} onClick={() => void resolve.run(text(row._id))}>
                  <CheckCircleOutline fontSize="small" />
                </IconButton>
              </Tooltip>
            )}
          </RowActions>
        );
      },
    },
  ];

  return (
    <StudentRecordPage
      title="Discipline"
      subtitle="Record incidents, sanctions, parent meetings, and behavior points against enrolled students. KPIs update from live records."
      heroIcon={<GavelOutlined />}
      actions={<Button variant="contained" startIcon={<AddOutlined />} onClick={() => dialog.show(null, newIncidentForm())}>New incident</Button>}
      statCards={figureCards(figures, [['Incidents', 'total'], ['Open', 'open'], ['Suspensions', 'suspension'], ['Points balance', 'pointsBalance']])}
      figuresLoading={records.figuresLoading}
      tab={{ id: 'incidents', label: 'Incidents' }}
      label="Discipline incidents"
      search={{ placeholder: 'Search student, number, description…', value: search, onChange: setSearch }}
      filters={[
        { label: 'Type', allLabel: 'All types', value: type, options: incidentTypes, onChange: setType },
        { label: 'Status', allLabel: 'All', value: status, options: incidentStatuses, onChange: setStatus },
      ]}
      columns={columns}
      rows={{ all: records.rows, shown: searchIncidents(records.rows, search), loading: records.loading, failed: records.failed }}
      emptyText={emptyText}
    >
      <IncidentDialog dialog={dialog} students={records.students} />
    </StudentRecordPage>
  );
}
