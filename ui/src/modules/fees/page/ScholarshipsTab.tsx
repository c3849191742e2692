import { useCallback } from 'react';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { formatUsd } from '../../../ui/format/money';
import { text, type Row } from '../../../ui/format/recordText';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { createScholarship, deleteScholarship, updateScholarship } from '../api';
import { canSaveScholarship, newScholarshipForm, scholarshipFormOf, scholarshipInput, searched, type ScholarshipForm } from '../feeForms';
import { feeDialogOptions, StatusChip, useAddRequest } from './feeCells';
import { ScholarshipDialog } from './ScholarshipDialog';

export interface ScholarshipsTabProps {
  rows: Row[];
  loading: boolean;
  failed: boolean;
  students: Row[];
  search: string;
  addRequest: number;
}

export function scholarshipValue(row: Row): string {
  if (row.percent !== null && row.percent !== undefined) return `${String(row.percent)}%`;
  return formatUsd(row.amount);
}

export function ScholarshipsTab({ rows, loading, failed, students, search, addRequest }: ScholarshipsTabProps) {
  const { activeLevel } = useSchoolLevel();
  const dialog = useRecordDialog<ScholarshipForm>(feeDialogOptions('Scholarship', { create: createScholarship, update: updateScholarship, remove: deleteScholarship }));
  const { show, editing } = dialog;
  useAddRequest(addRequest, useCallback(() => show(null, newScholarshipForm()), [show]));

  const submit = (form: ScholarshipForm) => {
    if (editing && canSaveScholarship(form, editing.id !== null)) void dialog.submit(scholarshipInput(form, activeLevel, editing.id !== null));
  };

  const columns: RecordColumn<Row>[] = [
    { label: 'Student', sx: { fontWeight: 700 }, cell: (row) => `${text(row.studentFirstName)} ${text(row.studentLastName)}` },
    { label: 'Award', cell: (row) => text(row.name) },
    { label: 'Value', cell: scholarshipValue },
    { label: 'Sponsor', cell: (row) => text(row.sponsor) || '—' },
    { label: 'Status', cell: (row) => <StatusChip status={row.status} /> },
    {
      label: '',
      align: 'right',
      cell: (row) => (
        <RowActions name={text(row.name)} onEdit={() => show(text(row._id), scholarshipFormOf(row))} onDelete={() => void dialog.askRemove(text(row._id))} />
      ),
    },
  ];

  return (
    <>
      <RecordTable
        columns={columns}
        rows={searched(rows, 'scholarships', search)}
        rowKey={(row) => text(row._id)}
        total={rows.length}
        loading={loading}
        failed={failed}
        emptyText="No scholarships yet."
        noMatchText="No scholarships match."
      />
      {editing && (
        <ScholarshipDialog
          editing={editing.id !== null}
          initial={editing.form}
          students={students}
          busy={dialog.saving}
          failure={dialog.failure}
          onSave={submit}
          onClose={dialog.close}
        />
      )}
    </>
  );
}
