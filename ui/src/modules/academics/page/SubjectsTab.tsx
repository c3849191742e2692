import { TableCell, TableRow, TextField } from '@mui/material';
import { useEffect, useState } from 'react';
import { createSubject, deleteSubject, updateSubject } from '../api';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { RecordTable } from '../shared/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { searched, shown, text, type Row } from '../shared/recordForms';
import { useRecordEditor } from '../shared/useRecordEditor';
import { newSubjectForm, subjectFormOf, subjectInput, type SubjectForm } from '../structureForms';

export interface SubjectsTabProps { rows: Row[]; loading: boolean; failed: boolean; search: string; level: string; addRequest: number }

const searchFields = (row: Row) => [text(row.name), text(row.code), text(row.teacherName), text(row.department)];

export function SubjectsTab({ rows, loading, failed, search, level, addRequest }: SubjectsTabProps) {
  const editor = useRecordEditor<SubjectForm>({ create: createSubject, update: updateSubject, remove: deleteSubject, question: 'Delete this subject?' });
  useEffect(() => { if (addRequest > 0) editor.open(null, newSubjectForm()); }, [addRequest]); // eslint-disable-line react-hooks/exhaustive-deps
  const list = searched(rows, searchFields, search);
  return (
    <>
      <RecordTable
        columns={['Subject', 'Code', 'Department', 'Teacher', { label: 'Credits', align: 'right' }, '']}
        total={rows.length} shownCount={list.length} loading={loading} failed={failed}
        emptyText="No subjects yet. Add your first subject for this level."
      >
        {list.map((row) => (
          <TableRow key={text(row._id)} hover>
            <TableCell sx={{ fontWeight: 700 }}>{text(row.name)}</TableCell>
            <TableCell>{shown(row.code)}</TableCell>
            <TableCell>{text(row.department) || shown(row.faculty)}</TableCell>
            <TableCell>{shown(row.teacherName)}</TableCell>
            <TableCell align="right">{shown(row.credits)}</TableCell>
            <TableCell align="right">
              <RowActions name={text(row.name)} onEdit={() => editor.open(text(row._id), subjectFormOf(row))} onDelete={() => void editor.askRemove(text(row._id))} />
            </TableCell>
          </TableRow>
        ))}
      </RecordTable>
      {editor.editing && (
        <SubjectDialog
          title={editor.mode === 'edit' ? 'Edit subject' : 'New subject'} initial={editor.editing.form} busy={editor.busy} failure={editor.failure}
          onSave={(form) => void editor.submit(subjectInput(form, level, editor.mode))} onClose={editor.close}
        />
      )}
    </>
  );
}

interface SubjectDialogProps { title: string; initial: SubjectForm; busy: boolean; failure: string | null; onSave: (form: SubjectForm) => void; onClose: () => void }

function SubjectDialog({ title, initial, busy, failure, onSave, onClose }: SubjectDialogProps) {
  const [form, setForm] = useState(initial);
  const field = (key: keyof SubjectForm) => ({ value: form[key], onChange: (event: { target: { value: string } }) => setForm({ ...form, [key]: event.target.value }) });
  return (
    <FormDialog title={title} saving={busy} canSave={form.name.trim() !== ''} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <TextField required label="Name" {...field('name')} />
      <TextField label="Code" {...field('code')} />
      <TextField type="number" label="Credits" {...field('credits')} />
      <TextField label="Department / faculty" {...field('department')} />
      <TextField label="Teacher" {...field('teacherName')} />
      <TextField label="Notes" multiline minRows={2} {...field('notes')} />
    </FormDialog>
  );
}
