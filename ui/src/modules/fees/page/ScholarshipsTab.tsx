import { TableCell, TableRow } from '@mui/material';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { formatUsd } from '../../../ui/format/money';
import { createScholarship, deleteScholarship, updateScholarship } from '../api';
import { canSaveScholarship, newScholarshipForm, scholarshipFormOf, scholarshipInput, text, type Row, type ScholarshipForm } from '../feeForms';
import { RowActions, StatusChip } from './feeCells';
import { ScholarshipDialog } from './ScholarshipDialog';
import { useRecordEditor } from './useRecordEditor';
import { FeeTable, shownRows } from './FeeTable';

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
  const editor = useRecordEditor<ScholarshipForm>({
    noun: 'Scholarship', create: createScholarship, update: updateScholarship, remove: deleteScholarship, newForm: newScholarshipForm, addRequest,
  });
  const { shown, state } = shownRows(rows, 'scholarships', search, { loading, failed });
  const { editing } = editor;

  const submit = (form: ScholarshipForm) => {
    if (editing && canSaveScholarship(form, editing.id !== null)) void editor.submit(scholarshipInput(form, activeLevel, editing.id !== null));
  };

  return (
    <>
      <FeeTable
        columns={['Student', 'Award', 'Value', 'Sponsor', 'Status', { label: '', align: 'right' }]}
        state={state}
        emptyText="No scholarships yet."
        noMatchText="No scholarships match."
      >
        {shown.map((row) => (
          <TableRow key={text(row._id)} hover>
            <TableCell sx={{ fontWeight: 700 }}>{`${text(row.studentFirstName)} ${text(row.studentLastName)}`}</TableCell>
            <TableCell>{text(row.name)}</TableCell>
            <TableCell>{scholarshipValue(row)}</TableCell>
            <TableCell>{text(row.sponsor) || '—'}</TableCell>
            <TableCell><StatusChip status={row.status} /></TableCell>
            <TableCell align="right">
              <RowActions
                name={text(row.name)}
                onEdit={() => editor.open(text(row._id), scholarshipFormOf(row))}
                onDelete={() => void editor.askRemove(text(row._id))}
              />
            </TableCell>
          </TableRow>
        ))}
      </FeeTable>
      {editing && (
        <ScholarshipDialog
          editing={editing.id !== null}
          initial={editing.form}
          students={students}
          busy={editor.busy}
          failure={editor.failure}
          onSave={submit}
          onClose={editor.close}
        />
      )}
    </>
  );
}
