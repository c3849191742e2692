import { useState } from 'react';
import { feeTypes, canSaveStructure, type StructureForm } from '../feeForms';
import { moneyValue } from '../../../ui/format/money';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields } from '../../../ui/forms/FormFields';

/** Mounted only while open, so each opening starts from `initial`. */
export function StructureDialog({ editing, initial, busy, failure, onSave, onClose }: RecordFormProps<StructureForm>) {
  const [form, setForm] = useState(initial);
  return (
    <FormDialog
      title={editing ? 'Edit fee type' : 'Add fee type'}
      saving={busy}
      canSave={canSaveStructure(form)}
      failure={failure}
      onSave={() => onSave(form)}
      onClose={onClose}
    >
      <FormFields
        form={form}
        onChange={setForm}
        fields={[
          { key: 'name', label: 'Name', required: true },
          { key: 'feeType', label: 'Type', choices: feeTypes },
          { key: 'amount', label: 'Amount', type: 'number', apply: (current, value) => ({ ...current, amount: moneyValue(value) }) },
          { key: 'term', label: 'Term' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
    </FormDialog>
  );
}
