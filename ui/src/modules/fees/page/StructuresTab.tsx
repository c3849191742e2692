import { Chip } from '@mui/material';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { recordFormProps } from '../../../ui/data/recordFormProps';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { text } from '../../../ui/format/recordText';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { RowActions } from '../../../ui/list/RowActions';
import { createFeeStructure, deleteFeeStructure, updateFeeStructure } from '../api';
import { feeTypeLabel, newStructureForm, structureFormOf, structureInput, type StructureForm } from '../feeForms';
import { ClassTermFeeBox } from './ClassTermFeeBox';
import { feeTableRows, useFeeDialog, type FeeTabProps } from './feeCells';
import { StructureDialog } from './StructureDialog';
import type { Row } from '../../../api/answers';

export interface StructuresTabProps extends FeeTabProps {
  classes: Row[];
  termLabel: string;
}

export function StructuresTab(props: StructuresTabProps) {
  const { activeLevel } = useSchoolLevel();
  const money = useSchoolMoney();
  const dialog = useFeeDialog<StructureForm>('Fee type', { create: createFeeStructure, update: updateFeeStructure, remove: deleteFeeStructure }, props.addRequest, () => newStructureForm(props.termLabel));
  const form = recordFormProps(dialog, (structure) => structureInput(structure, activeLevel));

  const columns: RecordColumn<Row>[] = [
    { label: 'Name', sx: { fontWeight: 700 }, cell: (row) => text(row.name) },
    { label: 'Type', cell: (row) => feeTypeLabel(row.feeType) ?? text(row.feeType) },
    { label: 'Amount', align: 'right', cell: (row) => money(row.amount) },
    { label: 'Term', cell: (row) => text(row.term) || '—' },
    { label: 'Active', cell: (row) => (row.active === false ? <Chip size="small" label="Off" /> : <Chip size="small" color="success" label="On" />) },
    {
      label: '',
      align: 'right',
      cell: (row) => (
        <RowActions name={text(row.name)} onEdit={() => dialog.show(text(row._id), structureFormOf(row))} onDelete={() => void dialog.askRemove(text(row._id))} />
      ),
    },
  ];

  return (
    <>
      <ClassTermFeeBox classes={props.classes} />
      <RecordTable label="Fee structures"
        columns={columns}
        {...feeTableRows(props, 'structures')}
        emptyText="No fee types yet. Add tuition, transport, or other catalogue items."
        noMatchText="No fee types match."
      />
      {form && <StructureDialog {...form} />}
    </>
  );
}
