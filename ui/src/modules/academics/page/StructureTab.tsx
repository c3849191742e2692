import { MenuItem, TableCell, TableRow, TextField } from '@mui/material';
import { useEffect, useState } from 'react';
import { createProgramme, deleteProgramme, updateProgramme } from '../api';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { RecordTable } from '../shared/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { searched, shown, text, type Row } from '../shared/recordForms';
import { useRecordEditor } from '../shared/useRecordEditor';
import { newStructureForm, structureFormOf, structureInput, structureKindLabel, structureKinds, type StructureForm } from '../structureForms';

export interface StructureTabProps { rows: Row[]; loading: boolean; failed: boolean; search: string; level: string; addRequest: number }

const searchFields = (row: Row) => [text(row.name), text(row.code), text(row.headName), structureKindLabel(row.kind)];

export function StructureTab({ rows, loading, failed, search, level, addRequest }: StructureTabProps) {
  const editor = useRecordEditor<StructureForm>({ create: createProgramme, update: updateProgramme, remove: deleteProgramme, question: 'Delete this structure item?' });
  useEffect(() => { if (addRequest > 0) editor.open(null, newStructureForm(level)); }, [addRequest]); // eslint-disable-line react-hooks/exhaustive-deps
  const list = searched(rows, searchFields, search);
  return (
    <>
      <RecordTable
        columns={['Name', 'Kind', 'Code', 'Parent', 'Head', '']}
        total={rows.length} shownCount={list.length} loading={loading} failed={failed}
        emptyText="No faculties, departments, programmes, or courses yet."
      >
        {list.map((row) => (
          <TableRow key={text(row._id)} hover>
            <TableCell sx={{ fontWeight: 700 }}>{text(row.name)}</TableCell>
            <TableCell>{structureKindLabel(row.kind)}</TableCell>
            <TableCell>{shown(row.code)}</TableCell>
            <TableCell>{shown(row.parentName)}</TableCell>
            <TableCell>{shown(row.headName)}</TableCell>
            <TableCell align="right">
              <RowActions name={text(row.name)} onEdit={() => editor.open(text(row._id), structureFormOf(row))} onDelete={() => void editor.askRemove(text(row._id))} />
            </TableCell>
          </TableRow>
        ))}
      </RecordTable>
      {editor.editing && (
        <StructureDialog
          title={editor.mode === 'edit' ? 'Edit structure' : 'Add structure'} initial={editor.editing.form} busy={editor.busy} failure={editor.failure}
          parents={rows.filter((row) => row._id !== editor.editing?.id)}
          onSave={(form) => void editor.submit(structureInput(form, rows, level, editor.mode))} onClose={editor.close}
        />
      )}
    </>
  );
}

interface StructureDialogProps {
  title: string; initial: StructureForm; parents: Row[]; busy: boolean; failure: string | null; onSave: (form: StructureForm) => void; onClose: () => void;
}

function StructureDialog({ title, initial, parents, busy, failure, onSave, onClose }: StructureDialogProps) {
  const [form, setForm] = useState(initial);
  const field = (key: keyof StructureForm) => ({ value: form[key], onChange: (event: { target: { value: string } }) => setForm({ ...form, [key]: event.target.value }) });
  return (
    <FormDialog title={title} saving={busy} canSave={form.name.trim() !== ''} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <TextField required label="Name" {...field('name')} />
      <TextField select label="Kind" {...field('kind')}>
        {structureKinds.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
      </TextField>
      <TextField label="Code" {...field('code')} />
      <TextField select label="Parent" {...field('parentId')}>
        <MenuItem value="">None</MenuItem>
        {parents.map((row) => <MenuItem key={text(row._id)} value={text(row._id)}>{`${structureKindLabel(row.kind)} · ${text(row.name)}`}</MenuItem>)}
      </TextField>
      <TextField label="Head / coordinator" {...field('headName')} />
      <TextField label="Duration" {...field('duration')} />
      <TextField type="number" label="Credits" {...field('credits')} />
      <TextField label="Notes" multiline minRows={2} {...field('notes')} />
    </FormDialog>
  );
}
