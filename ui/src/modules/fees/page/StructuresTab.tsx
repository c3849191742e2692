import { Chip, TableCell, TableRow } from '@mui/material';
import { useCallback } from 'react';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { formatUsd } from '../../../ui/format/money';
import { createFeeStructure, deleteFeeStructure, updateFeeStructure } from '../api';
import { canSaveStructure, feeTypeLabel, newStructureForm, structureFormOf, structureInput, text, type Row, type StructureForm } from '../feeForms';
import { ClassTermFeeBox } from './ClassTermFeeBox';
import { RowActions } from './feeCells';
import { StructureDialog } from './StructureDialog';
import { useRecordEditor } from './useRecordEditor';
import { FeeTable, shownRows } from './FeeTable';

export interface StructuresTabProps {
  rows: Row[];
  loading: boolean;
  failed: boolean;
  classes: Row[];
  search: string;
  termLabel: string;
  addRequest: number;
}

export function StructuresTab({ rows, loading, failed, classes, search, termLabel, addRequest }: StructuresTabProps) {
  const { activeLevel } = useSchoolLevel();
  const newForm = useCallback(() => newStructureForm(termLabel), [termLabel]);
  const editor = useRecordEditor<StructureForm>({
    noun: 'Fee type', create: createFeeStructure, update: updateFeeStructure, remove: deleteFeeStructure, newForm, addRequest,
  });
  const { shown, state } = shownRows(rows, 'structures', search, { loading, failed });
  const { editing } = editor;

  const submit = (form: StructureForm) => {
    if (canSaveStructure(form)) void editor.submit(structureInput(form, activeLevel));
  };

  return (
    <>
      <ClassTermFeeBox classes={classes} />
      <FeeTable
        columns={['Name', 'Type', { label: 'Amount', align: 'right' }, 'Term', 'Active', { label: '', align: 'right' }]}
        state={state}
        emptyText="No fee types yet. Add tuition, transport, or other catalogue items."
        noMatchText="No fee types match."
      >
        {shown.map((row) => (
          <TableRow key={text(row._id)} hover>
            <TableCell sx={{ fontWeight: 700 }}>{text(row.name)}</TableCell>
            <TableCell>{feeTypeLabel(row.feeType) ?? text(row.feeType)}</TableCell>
            <TableCell align="right">{formatUsd(row.amount)}</TableCell>
            <TableCell>{text(row.term) || '—'}</TableCell>
            <TableCell>
              {row.active === false ? <Chip size="small" label="Off" /> : <Chip size="small" color="success" label="On" />}
            </TableCell>
            <TableCell align="right">
              <RowActions
                name={text(row.name)}
                onEdit={() => editor.open(text(row._id), structureFormOf(row))}
                onDelete={() => void editor.askRemove(text(row._id))}
              />
            </TableCell>
          </TableRow>
        ))}
      </FeeTable>
      {editing && (
        <StructureDialog
          editing={editing.id !== null}
          initial={editing.form}
          busy={editor.busy}
          failure={editor.failure}
          onSave={submit}
          onClose={editor.close}
        />
      )}
    </>
  );
}
