import { feeTypes, canSaveStructure, type StructureForm } from '../feeForms';
import { moneyValue } from '../../../ui/format/money';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { RecordFormDialog } from '../../../ui/dialogs/RecordFormDialog';

export function StructureDialog({ editing, ...dialog }: RecordFormProps<StructureForm>) {
  return (
    <RecordFormDialog
      {...dialog}
      title={editing ? 'Edit fee type' : 'Add fee type'}
      canSave={canSaveStructure}
      fields={() => [
        { key: 'name', label: 'Name', required: true },
        { key: 'feeType', label: 'Type', choices: feeTypes },
        { key: 'amount', label: 'Amount', type: 'number', required: true, money: true, apply: (current, value) => ({ ...current, amount: moneyValue(value) }) },
        { key: 'term', label: 'Term' },
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]}
    />
  );
}
