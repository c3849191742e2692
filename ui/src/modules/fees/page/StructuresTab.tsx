import { Chip } from '@mui/material';
import { useCallback } from 'react';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { formatUsd } from '../../../ui/format/money';
import { text, type Row } from '../../../ui/format/recordText';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { createFeeStructure, deleteFeeStructure, updateFeeStructure } from '../api';
import { canSaveStructure, feeTypeLabel, newStructureForm, searched, structureFormOf, structureInput, type StructureForm } from '../feeForms';
import { ClassTermFeeBox } from './ClassTermFeeBox';
import { feeDialogOptions, useAddRequest } from './feeCells';
import { StructureDialog } from './StructureDialog';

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
  const dialog = useRecordDialog<StructureForm>(feeDialogOptions('Fee type', { create: createFeeStructure, update: updateFeeStructure, remove: deleteFeeStructure }));
  const { show, editing } = dialog;
  useAddRequest(addRequest, useCallback(() => show(null, newStructureForm(termLabel)), [show, termLabel]));

  const submit = (form: StructureForm) => {
    if (canSaveStructure(form)) void dialog.submit(structureInput(form, activeLevel));
  };

  const columns: RecordColumn<Row>[] = [
    { label: 'Name', sx: { fontWeight: 700 }, cell: (row) => text(row.name) },
    { label: 'Type', cell: (row) => feeTypeLabel(row.feeType) ?? text(row.feeType) },
    { label: 'Amount', align: 'right', cell: (row) => formatUsd(row.amount) },
    { label: 'Term', cell: (row) => text(row.term) || '—' },
    { label: 'Active', cell: (row) => (row.active === false ? <Chip size="small" label="Off" /> : <Chip size="small" color="success" label="On" />) },
    {
      label: '',
      align: 'right',
      cell: (row) => (
        <RowActions name={text(row.name)} onEdit={() => show(text(row._id), structureFormOf(row))} onDelete={() => void dialog.askRemove(text(row._id))} />
      ),
    },
  ];

  return (
    <>
      <ClassTermFeeBox classes={classes} />
      <RecordTable
        columns={columns}
        rows={searched(rows, 'structures', search)}
        rowKey={(row) => text(row._id)}
        total={rows.length}
        loading={loading}
        failed={failed}
        emptyText="No fee types yet. Add tuition, transport, or other catalogue items."
        noMatchText="No fee types match."
      />
      {editing && (
        <StructureDialog
          editing={editing.id !== null}
          initial={editing.form}
          busy={dialog.saving}
          failure={dialog.failure}
          onSave={submit}
          onClose={dialog.close}
        />
      )}
    </>
  );
}
