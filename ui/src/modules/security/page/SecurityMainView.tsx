// Access and security: the school's gate figures, the records with a kind
// filter and search, and one dialog for an ID card, a gate log, a scan or a
// visitor.
import ShieldOutlined from '@mui/icons-material/ShieldOutlined';
import { Button, Chip, Typography } from '@mui/material';
import { useState } from 'react';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { text } from '../../../ui/format/recordText';
import type { RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { StudentRecordPage } from '../../welfare/StudentRecordPage';
import { useStudentRecords } from '../../welfare/useStudentRecords';
import { createSecurityRecord, deleteSecurityRecord, getSecurityRecords, getSecurityStats, updateSecurityRecord } from '../api';
import {
  detailsOf, kindLabel, newSecurityForm, searchSecurityRecords, securityFormOf, securityKinds, statusText, subjectOf,
  type SecurityForm,
} from '../securityForms';
import { SecurityDialog } from './SecurityDialog';
import { useDateFormat } from '../../dates/DateFormatProvider';
import type { Row } from '../../../api/answers';
import { figureCards } from '../../../ui/page/figureCards';

const emptyText = 'No access records yet. Issue an ID card or log a gate entry.';

export function SecurityMainView() {
  const { formatDateTime } = useDateFormat();
  const [kind, setKind] = useState('all');
  const [search, setSearch] = useState('');
  const records = useStudentRecords(() => getSecurityRecords(kind === 'all' ? {} : { kind }), () => getSecurityStats(null), [kind]);
  const dialog = useRecordDialog<SecurityForm>({
    create: createSecurityRecord, update: updateSecurityRecord, remove: deleteSecurityRecord, deleteQuestion: 'Delete this security record?',
  });
  const figures = records.figures;
  const openNew = (of: string) => dialog.show(null, newSecurityForm(of));

  const columns: RecordColumn<Row>[] = [
    { label: 'When', cell: (row) => formatDateTime(row.eventAt) },
    { label: 'Kind', cell: (row) => <Chip size="small" label={kindLabel(row.kind)} /> },
    {
      label: 'Subject',
      cell: (row) => {
        const subject = subjectOf(row);
        return (
          <>
            <Typography variant="body2" fontWeight={700}>{subject.title}</Typography>
            <Typography variant="caption" color="text.secondary">{subject.caption}</Typography>
          </>
        );
      },
    },
    { label: 'Details', cell: (row) => detailsOf(row) },
    { label: 'Status', cell: (row) => statusText(row) },
    {
      label: 'Actions',
      align: 'right',
      cell: (row) => (
        <RowActions name={subjectOf(row).title} onEdit={() => dialog.show(text(row._id), securityFormOf(row))} onDelete={() => void dialog.askRemove(text(row._id))} />
      ),
    },
  ];

  return (
    <StudentRecordPage
      title="Access & security"
      subtitle="Issue student ID cards, log gate entries/exits, record scans, and manage campus visitors."
      heroIcon={<ShieldOutlined />}
      actions={(
        <>
          <Button variant="outlined" onClick={() => openNew('id_card')}>Issue ID</Button>
          <Button variant="contained" onClick={() => openNew('gate_log')}>Log entry</Button>
        </>
      )}
      statCards={figureCards(figures, [['Today', 'today'], ['ID cards', 'id_card'], ['Gate logs', 'gate_log'], ['Visitors', 'visitor']])}
      figuresLoading={records.figuresLoading}
      tab={{ id: 'records', label: 'Records' }}
      label="Security records"
      search={{ placeholder: 'Search student, visitor, card, gate…', value: search, onChange: setSearch }}
      filters={[{ label: 'Kind', allLabel: 'All', value: kind, options: securityKinds, onChange: setKind }]}
      toolbarEnd={<Button variant="outlined" onClick={() => openNew('visitor')} sx={{ ml: { sm: 'auto' } }}>Register visitor</Button>}
      columns={columns}
      rows={{ all: records.rows, shown: searchSecurityRecords(records.rows, search), loading: records.loading, failed: records.failed }}
      emptyText={emptyText}
    >
      <SecurityDialog dialog={dialog} students={records.students} />
    </StudentRecordPage>
  );
}
