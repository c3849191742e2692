import { Grid, MenuItem, TextField } from '@mui/material';
import { useEffect } from 'react';
import { FormDialog } from '../../ui/dialogs/FormDialog';
import { NumberField, useNumberRefusals } from '../../ui/forms/NumberField';
import { AMOUNT_BOUNDS } from '../../ui/format/money';
import { ASSET_CATEGORIES, ASSET_STATUSES, costFromInput, type AssetFormValues } from './assetForm';

export interface AssetDialogProps {
  open: boolean;
  editing: boolean;
  values: AssetFormValues;
  saving: boolean;
  error: string | null;
  onChange: (values: AssetFormValues) => void;
  onCancel: () => void;
  onSave: () => void;
}

export function AssetDialog({ open, editing, values, saving, error, onChange, onCancel, onSave }: AssetDialogProps) {
  const numbers = useNumberRefusals();
  const { clear } = numbers;
  useEffect(() => { if (open) clear(); }, [open, clear]);
  const set = <K extends keyof AssetFormValues>(key: K, value: AssetFormValues[K]) => onChange({ ...values, [key]: value });
  const text = (key: keyof AssetFormValues & string, label: string, extra: object = {}) => (
    <TextField label={label} fullWidth value={values[key]} onChange={(e) => set(key, e.target.value as never)} {...extra} />
  );
  return (
    <FormDialog
      open={open} title={editing ? 'Edit asset' : 'Add asset'} saving={saving} canSave={values.name.trim() !== '' && !numbers.anyRefused} failure={error}
      onClose={onCancel} onSave={onSave}
    >
      <Grid container spacing={2} sx={{ mt: 0.5 }}>
        <Grid size={12}>{text('name', 'Name', { required: true })}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{text('tag', 'Asset tag')}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{text('serialNumber', 'Serial number')}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>
          <TextField select label="Category" fullWidth value={values.category} onChange={(e) => set('category', e.target.value)}>
            {ASSET_CATEGORIES.map((c) => <MenuItem key={c} value={c}>{c}</MenuItem>)}
          </TextField>
        </Grid>
        <Grid size={{ xs: 12, sm: 6 }}>
          <TextField select label="Status" fullWidth value={values.status} onChange={(e) => set('status', e.target.value)}>
            {ASSET_STATUSES.map((s) => <MenuItem key={s} value={s}>{s}</MenuItem>)}
          </TextField>
        </Grid>
        <Grid size={12}>{text('location', 'Location')}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{text('purchaseDate', 'Purchase date', { type: 'date', slotProps: { inputLabel: { shrink: true } } })}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>
          <NumberField label="Purchase cost" fullWidth bounds={AMOUNT_BOUNDS} value={values.purchaseCost} refusal={numbers.refusalOf('purchaseCost')}
            onChange={(typed, refusal) => { numbers.report('purchaseCost', refusal); set('purchaseCost', costFromInput(typed)); }} />
        </Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{text('condition', 'Condition')}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{text('nextMaintenanceDate', 'Next maintenance', { type: 'date', slotProps: { inputLabel: { shrink: true } } })}</Grid>
        <Grid size={12}>{text('notes', 'Notes', { multiline: true, minRows: 2 })}</Grid>
      </Grid>
    </FormDialog>
  );
}
