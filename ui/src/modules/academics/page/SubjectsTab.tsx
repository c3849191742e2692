import { useEffect } from 'react';
import { createSubject, deleteSubject, updateSubject } from '../api';
import { EditedRecordDialog } from '../../../ui/dialogs/RecordFormDialog';
import { RecordTable } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { orDash, searched, text } from '../../../ui/format/recordText';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { newSubjectForm, subjectFormOf, subjectInput, type SubjectForm } from '../structureForms';
import type { Row } from '../../../api/answers';

export interface SubjectsTabProps { rows: Row[]; loading: boolean; failed: boolean; search: string; level: string; addRequest: number }

const searchFields = (row: Row) => [text(row.name), text(row.code), text(row.teacherName), text(row.department)];

export function SubjectsTab({ rows, loading, failed, search, level, addRequest }: SubjectsTabProps) {
  const editor = useRecordDialog<SubjectForm>({ create: createSubject, update: updateSubject, remove: deleteSubject, deleteQuestion: 'Delete this subject?' });
  useEffect(() => { if (addRequest > 0) editor.show(null, newSubjectForm()); }, [addRequest]); // eslint-disable-line react-hooks/exhaustive-deps
  const list = searched(rows, search, searchFields);
  return (
    <>
      <RecordTable label="Subjects"
        columns={[
          { label: 'Subject', sx: { fontWeight: 700 }, cell: (row) => text(row.name) },
          { label: 'Code', cell: (row) => orDash(row.code) },
          { label: 'Department', cell: (row) => text(row.department) || orDash(row.faculty) },
          { label: 'Teacher', cell: (row) => orDash(row.teacherName) },
          { label: 'Credits', align: 'right', cell: (row) => orDash(row.credits) },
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
      <EditedRecordDialog
        dialog={editor} title={editor.mode === 'edit' ? 'Edit subject' : 'New subject'} canSave={(form) => form.name.trim() !== ''}
        payload={(form, _original, mode) => subjectInput(form, level, mode)}
        fields={() => [
          { key: 'name', label: 'Name', required: true },
          { key: 'code', label: 'Code' },
          { key: 'credits', label: 'Credits', type: 'number' },
          { key: 'department', label: 'Department / faculty' },
          { key: 'teacherName', label: 'Teacher' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
    </>
  );
}
