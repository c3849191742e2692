// Access and security: the school's gate figures, the records with a kind
// filter and search, and one dialog for an ID card, a gate log, a scan or a
// visitor.
import ShieldOutlined from '@mui/icons-material/ShieldOutlined';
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
import { count, rowsOf, studentsOfLevel, text } from '../../welfare/recordFields';
import { useRecordDialog } from '../../welfare/useRecordDialog';
import { createSecurityRecord, deleteSecurityRecord, getSecurityRecords, getSecurityStats, updateSecurityRecord } from '../api';
import {
  detailsOf, kindLabel, newSecurityForm, searchSecurityRecords, securityFormOf, securityKinds, securityPayload, statusText, subjectOf,
  type SecurityForm,
} from '../securityForms';
import { SecurityDialog } from './SecurityDialog';

const tabs = [{ id: 'records', label: 'Records' }];

const whenText = (value: unknown): string => {
  const moment = text(value) ? new Date(text(value)) : null;
  return moment && !Number.isNaN(moment.getTime()) ? moment.toLocaleString() : '—';
};

export function SecurityMainView() {
  const { activeLevel } = useSchoolLevel();
  const [kind, setKind] = useState('all');
  const [search, setSearch] = useState('');
  const list = useCommand(() => getSecurityRecords(kind === 'all' ? {} : { kind }), [kind, activeLevel]);
  const stats = useCommand(() => getSecurityStats(null), [kind, activeLevel]);
  const students = useCommand(() => getStudents(undefined, 'active'), [kind, activeLevel]);
  const dialog = useRecordDialog<SecurityForm>({
    create: createSecurityRecord, update: updateSecurityRecord, remove: deleteSecurityRecord, deleteQuestion: 'Delete this security record?',
  });

  const rows = rowsOf(list.data);
  const shown = searchSecurityRecords(rows, search);
  const state = listStateOf({ loading: list.loading, failed: list.error !== null, total: rows.length, shown: shown.length });
  const figures = stats.data ?? {};
  const original = dialog.open?.record ? dialog.open.form : null;
  const openNew = (of: string) => dialog.show(null, newSecurityForm(of));
  const emptyText = 'No access records yet. Issue an ID card or log a gate entry.';

  return (
    <ModulePageShell
      overline="Students"
      title="Access & security"
      subtitle="Issue student ID cards, log gate entries/exits, record scans, and manage campus visitors."
      heroIcon={<ShieldOutlined />}
      heroChips={(
        <>
          <EducationLevelSwitcher compact />
          <Button variant="outlined" onClick={() => openNew('id_card')}>Issue ID</Button>
          <Button variant="contained" onClick={() => openNew('gate_log')}>Log entry</Button>
        </>
      )}
      statCards={[
        { label: 'Today', value: count(figures.today) },
        { label: 'ID cards', value: count(figures.id_card) },
        { label: 'Gate logs', value: count(figures.gate_log) },
        { label: 'Visitors', value: count(figures.visitor) },
      ]}
      tabs={tabs}
      tabIndex="records"
      onTabChange={() => undefined}
    >
      <ListToolbar placeholder="Search student, visitor, card, gate…" search={search} onSearch={setSearch}>
        <FilterSelect label="Kind" allLabel="All" value={kind} options={securityKinds} onChange={setKind} />
        <Button variant="outlined" onClick={() => openNew('visitor')} sx={{ ml: { sm: 'auto' } }}>Register visitor</Button>
      </ListToolbar>
      <RecordTable
        columns={['When', 'Kind', 'Subject', 'Details', 'Status', { label: 'Actions', align: 'right' }]}
        state={state}
        emptyText={emptyText}
        noMatchText={emptyText}
      >
        {shown.map((row) => {
          const subject = subjectOf(row);
          return (
            <TableRow key={text(row._id)} hover>
              <TableCell>{whenText(row.eventAt)}</TableCell>
              <TableCell><Chip size="small" label={kindLabel(row.kind)} /></TableCell>
              <TableCell>
                <Typography variant="body2" fontWeight={700}>{subject.title}</Typography>
                <Typography variant="caption" color="text.secondary">{subject.caption}</Typography>
              </TableCell>
              <TableCell>{detailsOf(row)}</TableCell>
              <TableCell>{statusText(row)}</TableCell>
              <TableCell align="right">
                <RowActions name={subject.title} onEdit={() => dialog.show(row, securityFormOf(row))} onDelete={() => void dialog.askRemove(text(row._id))} />
              </TableCell>
            </TableRow>
          );
        })}
      </RecordTable>
      {dialog.open && (
        <SecurityDialog
          editing={dialog.open.record !== null}
          initial={dialog.open.form}
          students={studentsOfLevel(rowsOf(students.data), activeLevel)}
          saving={dialog.saving}
          failure={dialog.failure}
          onSave={(form) => void dialog.submit(securityPayload(form, original))}
          onClose={dialog.close}
        />
      )}
    </ModulePageShell>
  );
}
