import { useEffect, useState } from 'react';
import { createSubject, deleteSubject, updateSubject } from '../api';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';
import { RecordTable } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { searched, shown } from '../shared/recordForms';
import { text, type Row } from '../../../ui/format/recordText';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { newSubjectForm, subjectFormOf, subjectInput, type SubjectForm } from '../structureForms';

export interface SubjectsTabProps { rows: Row[]; loading: boolean; failed: boolean; search: string; level: string; addRequest: number }

const searchFields = (row: Row) => [text(row.name), text(row.code), text(row.teacherName), text(row.department)];

export function SubjectsTab({ rows, loading, failed, search, level, addRequest }: SubjectsTabProps) {
  const editor = useRecordDialog<SubjectForm>({ create: createSubject, update: updateSubject, remove: deleteSubject, deleteQuestion: 'Delete this subject?' });
  useEffect(() => { if (addRequest > 0) editor.show(null, newSubjectForm()); }, [addRequest]); // eslint-disable-line react-hooks/exhaustive-deps
  const list = searched(rows, searchFields, search);
  return (
    <>
      <RecordTable
        columns={[
          { label: 'Subject', sx: { fontWeight: 700 }, cell: (row) => text(row.name) },
          { label: 'Code', cell: (row) => shown(row.code) },
          { label: 'Department', cell: (row) => text(row.department) || shown(row.faculty) },
          { label: 'Teacher', cell: (row) => shown(row.teacherName) },
          { label: 'Credits', align: 'right', cell: (row) => shown(row.credits) },
          {
            label: '',
            align: 'right',
            cell: (row) => (
              <RowActions name={text(row.name)} onEdit={() => editor.show(text(row._id), subjectFormOf(row))} onDelete={() => void editor.askRemove(text(row._id))} />
            ),
          },
        ]}
        rows={list} rowKey={(row) => text(row._id)} total={rows.length} loading={loading} failed={failed}
        emptyText="No subjects yet. Add your first subject for this level."
      />
      {editor.editing && (
        <SubjectDialog
          title={editor.mode === 'edit' ? 'Edit subject' : 'New subject'} initial={editor.editing.form} busy={editor.saving} failure={editor.failure}
          onSave={(form) => void editor.submit(subjectInput(form, level, editor.mode))} onClose={editor.close}
        />
      )}
    </>
  );
}

interface SubjectDialogProps { title: string; initial: SubjectForm; busy: boolean; failure: string | null; onSave: (form: SubjectForm) => void; onClose: () => void }

function SubjectDialog({ title, initial, busy, failure, onSave, onClose }: SubjectDialogProps) {
  const [form, setForm] = useState(initial);
  return (
    <FormDialog title={title} saving={busy} canSave={form.name.trim() !== ''} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <FormFields form={form} onChange={setForm} fields={[
        { key: 'name', label: 'Name', required: true },
        { key: 'code', label: 'Code' },
        { key: 'credits', label: 'Credits', type: 'number' },
        { key: 'department', label: 'Department / faculty' },
        { key: 'teacherName', label: 'Teacher' },
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]} />
    </FormDialog>
  );
}
