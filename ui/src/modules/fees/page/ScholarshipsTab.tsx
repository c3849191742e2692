import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { recordFormProps } from '../../../ui/data/recordFormProps';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { text } from '../../../ui/format/recordText';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { createScholarship, deleteScholarship, updateScholarship } from '../api';
import { newScholarshipForm, scholarshipFormOf, scholarshipInput, type ScholarshipForm } from '../feeForms';
import { StatusChip } from '../../../ui/tone/StatusChip';
import { feeTableRows, useFeeDialog, type FeeTabProps } from './feeCells';
import { ScholarshipDialog } from './ScholarshipDialog';
import type { Row } from '../../../api/answers';

export interface ScholarshipsTabProps extends FeeTabProps {
  students: Row[];
}

export function scholarshipValue(row: Row, money: (value: unknown) => string): string {
  if (row.percent !== null && row.percent !== undefined) return `${String(row.percent)}%`;
  return money(row.amount);
}

export function ScholarshipsTab(props: ScholarshipsTabProps) {
  const { activeLevel } = useSchoolLevel();
  const money = useSchoolMoney();
  const dialog = useFeeDialog<ScholarshipForm>('Scholarship', { create: createScholarship, update: updateScholarship, remove: deleteScholarship }, props.addRequest, newScholarshipForm);
  const form = recordFormProps(dialog, (scholarship, editing) => scholarshipInput(scholarship, activeLevel, editing));

  const columns: RecordColumn<Row>[] = [
    { label: 'Student', sx: { fontWeight: 700 }, cell: (row) => `${text(row.studentFirstName)} ${text(row.studentLastName)}` },
    { label: 'Award', cell: (row) => text(row.name) },
    { label: 'Value', cell: (row) => scholarshipValue(row, money) },
    { label: 'Sponsor', cell: (row) => text(row.sponsor) || '—' },
    { label: 'Status', cell: (row) => <StatusChip status={row.status} /> },
    {
      label: '',
      align: 'right',
      cell: (row) => (
        <RowActions name={text(row.name)} onEdit={() => dialog.show(text(row._id), scholarshipFormOf(row))} onDelete={() => void dialog.askRemove(text(row._id))} />
      ),
    },
  ];

  return (
    <>
      <RecordTable label="Scholarships" columns={columns} {...feeTableRows(props, 'scholarships')} emptyText="No scholarships yet." noMatchText="No scholarships match." />
      {form && <ScholarshipDialog {...form} students={props.students} />}
    </>
  );
}
