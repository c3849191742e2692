// The health and clinic records: the school's figures, the records with a
// type filter and search, and the dialog of one record.
import AddOutlined from '@mui/icons-material/AddOutlined';
import LocalHospitalOutlined from '@mui/icons-material/LocalHospitalOutlined';
import { Button, Chip, TableCell, TableRow, Typography } from '@mui/material';
import { useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { RecordTable } from '../../../ui/list/RecordTable';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { RowActions } from '../../../ui/list/RowActions';
import { listStateOf } from '../../../ui/list/listState';
import { ModulePageShell } from '../../../ui/page/ModulePageShell';
import { getStudents } from '../../school/api';
import { EducationLevelSwitcher } from '../../school/level/EducationLevelSwitcher';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { count, rowsOf, studentName, studentsOfLevel, text } from '../../welfare/recordFields';
import { useRecordDialog } from '../../welfare/useRecordDialog';
import { createHealthRecord, deleteHealthRecord, getHealthRecords, getHealthStats, updateHealthRecord } from '../api';
import { healthFormOf, healthPayload, healthTypeLabel, healthTypes, newHealthForm, searchHealthRecords, type HealthForm } from '../healthForms';
import { HealthDialog } from './HealthDialog';

const tabs = [{ id: 'records', label: 'Records' }];
const emptyText = 'No health records yet. Add a clinic visit or immunization to get started.';

export function HealthMainView() {
  const { activeLevel } = useSchoolLevel();
  const [type, setType] = useState('all');
  const [search, setSearch] = useState('');
  const list = useCommand(() => getHealthRecords(type === 'all' ? {} : { recordType: type }), [type, activeLevel]);
  const stats = useCommand(() => getHealthStats(null), [type, activeLevel]);
  const students = useCommand(() => getStudents(undefined, 'active'), [type, activeLevel]);
  const dialog = useRecordDialog<HealthForm>({
    create: createHealthRecord, update: updateHealthRecord, remove: deleteHealthRecord, deleteQuestion: 'Delete this health record?',
  });

  const rows = rowsOf(list.data);
  const shown = searchHealthRecords(rows, search);
  const state = listStateOf({ loading: list.loading, failed: list.error !== null, total: rows.length, shown: shown.length });
  const figures = stats.data ?? {};
  const original = dialog.open?.record ? dialog.open.form : null;

  return (
    <ModulePageShell
      overline="Students"
      title="Health & clinic"
      subtitle="Clinic visits, immunizations, chronic conditions, medication, and emergency incidents — stored against enrolled students."
      heroIcon={<LocalHospitalOutlined />}
      heroChips={(
        <>
          <EducationLevelSwitcher compact />
          <Button variant="contained" startIcon={<AddOutlined />} onClick={() => dialog.show(null, newHealthForm())}>New record</Button>
        </>
      )}
      statCards={[
        { label: 'Records', value: count(figures.total) },
        { label: 'Clinic visits', value: count(figures.clinic_visit) },
        { label: 'Immunizations', value: count(figures.immunization) },
        { label: 'Emergencies', value: count(figures.emergency) },
      ]}
      tabs={tabs}
      tabIndex="records"
      onTabChange={() => undefined}
    >
      <ListToolbar placeholder="Search student or title…" search={search} onSearch={setSearch}>
        <FilterSelect label="Type" allLabel="All types" value={type} options={healthTypes} onChange={setType} />
      </ListToolbar>
      <RecordTable
        columns={['Date', 'Student', 'Type', 'Title', 'Provider', { label: 'Actions', align: 'right' }]}
        state={state}
        emptyText={emptyText}
        noMatchText={emptyText}
      >
        {shown.map((row) => {
          const name = studentName(row);
          return (
            <TableRow key={text(row._id)} hover>
              <TableCell>{text(row.recordDate).slice(0, 10)}</TableCell>
              <TableCell>
                <Typography variant="body2" fontWeight={700}>{name}</Typography>
                <Typography variant="caption" color="text.secondary">{text(row.studentNumber) || '—'}</Typography>
              </TableCell>
              <TableCell><Chip size="small" label={healthTypeLabel(row.type)} /></TableCell>
              <TableCell>{text(row.title)}</TableCell>
              <TableCell>{text(row.provider) || '—'}</TableCell>
              <TableCell align="right">
                <RowActions name={`${name} ${text(row.title)}`} onEdit={() => dialog.show(row, healthFormOf(row))} onDelete={() => void dialog.askRemove(text(row._id))} />
              </TableCell>
            </TableRow>
          );
        })}
      </RecordTable>
      {dialog.open && (
        <HealthDialog
          editing={dialog.open.record !== null}
          initial={dialog.open.form}
          students={studentsOfLevel(rowsOf(students.data), activeLevel)}
          saving={dialog.saving}
          failure={dialog.failure}
          onSave={(form) => void dialog.submit(healthPayload(form, original))}
          onClose={dialog.close}
        />
      )}
    </ModulePageShell>
  );
}
