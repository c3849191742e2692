import { useEffect } from 'react';
import { createProgramme, deleteProgramme, updateProgramme } from '../api';
import { EditedRecordDialog } from '../../../ui/dialogs/RecordFormDialog';
import { recordChoices } from '../../../ui/forms/FormFields';
import { RecordTable } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { orDash, searched, text } from '../../../ui/format/recordText';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { newStructureForm, structureFormOf, structureInput, structureKindLabel, structureKinds, type StructureForm } from '../structureForms';
import type { Row } from '../../../api/answers';

export interface StructureTabProps { rows: Row[]; loading: boolean; failed: boolean; search: string; level: string; addRequest: number }

const searchFields = (row: Row) => [text(row.name), text(row.code), text(row.headName), structureKindLabel(row.kind)];

export function StructureTab({ rows, loading, failed, search, level, addRequest }: StructureTabProps) {
  const editor = useRecordDialog<StructureForm>({ create: createProgramme, update: updateProgramme, remove: deleteProgramme, deleteQuestion: 'Delete this structure item?' });
  useEffect(() => { if (addRequest > 0) editor.show(null, newStructureForm(level)); }, [addRequest]); // eslint-disable-line react-hooks/exhaustive-deps
  const list = searched(rows, search, searchFields);
  // A structure item cannot be its own parent.
  const parents = rows.filter((row) => row._id !== editor.editing?.id);
  return (
    <>
      <RecordTable label="Academic structure"
        columns={[
          { label: 'Name', sx: { fontWeight: 700 }, cell: (row) => text(row.name) },
          { label: 'Kind', cell: (row) => structureKindLabel(row.kind) },
          { label: 'Code', cell: (row) => orDash(row.code) },
          { label: 'Parent', cell: (row) => orDash(row.parentName) },
          { label: 'Head', cell: (row) => orDash(row.headName) },
          {
            label: '',
            align: 'right',
            cell: (row) => (
              <RowActions name={text(row.name)} onEdit={() => editor.show(text(row._id), structureFormOf(row))} onDelete={() => void editor.askRemove(text(row._id))} />
            ),
          },
        ]}
        rows={list} rowKey={(row) => text(row._id)} total={rows.length} loading={loading} failed={failed}
        emptyText="No faculties, departments, programmes, or courses yet."
      />
      <EditedRecordDialog
        dialog={editor} title={editor.mode === 'edit' ? 'Edit structure' : 'Add structure'} canSave={(form) => form.name.trim() !== ''}
        payload={(form, _original, mode) => structureInput(form, rows, level, mode)}
        fields={() => [
          { key: 'name', label: 'Name', required: true },
          { key: 'kind', label: 'Kind', choices: structureKinds },
          { key: 'code', label: 'Code' },
          { key: 'parentId', label: 'Parent', choices: recordChoices(parents, { none: 'None', labelOf: (row) => `${structureKindLabel(row.kind)} · ${text(row.name)}` }) },
          { key: 'headName', label: 'Head / coordinator' },
          { key: 'duration', label: 'Duration' },
          { key: 'credits', label: 'Credits', type: 'number' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
    </>
  );
}
