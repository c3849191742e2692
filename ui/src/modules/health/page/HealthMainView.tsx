// The health and clinic records: the school's figures, the records with a
// type filter and search, and the dialog of one record.
import AddOutlined from '@mui/icons-material/AddOutlined';
import LocalHospitalOutlined from '@mui/icons-material/LocalHospitalOutlined';
import { Button, Chip } from '@mui/material';
import { useState } from 'react';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { text } from '../../../ui/format/recordText';
import type { RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { studentName } from '../../welfare/recordFields';
import { StudentNameCell } from '../../welfare/StudentNameCell';
import { StudentRecordPage } from '../../welfare/StudentRecordPage';
import { useStudentRecords } from '../../welfare/useStudentRecords';
import { createHealthRecord, deleteHealthRecord, getHealthRecords, getHealthStats, updateHealthRecord } from '../api';
import { healthFormOf, healthTypeLabel, healthTypes, newHealthForm, searchHealthRecords, type HealthForm } from '../healthForms';
import { HealthDialog } from './HealthDialog';
import { useDateFormat } from '../../dates/DateFormatProvider';
import type { Row } from '../../../api/answers';
import { figureCards } from '../../../ui/page/figureCards';

const emptyText = 'No health records yet. Add a clinic visit or immunization to get started.';

export function HealthMainView() {
  const { formatDay } = useDateFormat();
  const [type, setType] = useState('all');
  const [search, setSearch] = useState('');
  const records = useStudentRecords(() => getHealthRecords(type === 'all' ? {} : { recordType: type }), () => getHealthStats(null), [type]);
  const dialog = useRecordDialog<HealthForm>({
    create: createHealthRecord, update: updateHealthRecord, remove: deleteHealthRecord, deleteQuestion: 'Delete this health record?',
  });
  const figures = records.figures;

  const columns: RecordColumn<Row>[] = [
    { label: 'Date', cell: (row) => formatDay(row.recordDate) },
    { label: 'Student', cell: (row) => <StudentNameCell row={row} /> },
    { label: 'Type', cell: (row) => <Chip size="small" label={healthTypeLabel(row.type)} /> },
    { label: 'Title', cell: (row) => text(row.title) },
    { label: 'Provider', cell: (row) => text(row.provider) || '—' },
    {
      label: 'Actions',
      align: 'right',
      cell: (row) => (
        <RowActions
          name={`${studentName(row)} ${text(row.title)}`}
          onEdit={() => dialog.show(text(row._id), healthFormOf(row))}
          onDelete={() => void dialog.askRemove(text(row._id))}
        />
      ),
    },
  ];

  return (
    <StudentRecordPage
      title="Health & clinic"
      subtitle="Clinic visits, immunizations, chronic conditions, medication, and emergency incidents — stored against enrolled students."
      heroIcon={<LocalHospitalOutlined />}
      actions={<Button variant="contained" startIcon={<AddOutlined />} onClick={() => dialog.show(null, newHealthForm())}>New record</Button>}
      statCards={figureCards(figures, [['Records', 'total'], ['Clinic visits', 'clinic_visit'], ['Immunizations', 'immunization'], ['Emergencies', 'emergency']])}
      figuresLoading={records.figuresLoading}
      tab={{ id: 'records', label: 'Records' }}
      label="Health records"
      search={{ placeholder: 'Search student or title…', value: search, onChange: setSearch }}
      filters={[{ label: 'Type', allLabel: 'All types', value: type, options: healthTypes, onChange: setType }]}
      columns={columns}
      rows={{ all: records.rows, shown: searchHealthRecords(records.rows, search), loading: records.loading, failed: records.failed }}
      emptyText={emptyText}
    >
      <HealthDialog dialog={dialog} students={records.students} />
    </StudentRecordPage>
  );
}
