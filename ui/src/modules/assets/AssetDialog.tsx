import { Grid, MenuItem, TextField } from '@mui/material';
import { FormDialog } from '../../ui/dialogs/FormDialog';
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
  const set = <K extends keyof AssetFormValues>(key: K, value: AssetFormValues[K]) => onChange({ ...values, [key]: value });
  const text = (key: keyof AssetFormValues & string, label: string, extra: object = {}) => (
    <TextField label={label} fullWidth value={values[key]} onChange={(e) => set(key, e.target.value as never)} {...extra} />
  );
  return (
    <FormDialog
      open={open} title={editing ? 'Edit asset' : 'Add asset'} saving={saving} canSave={values.name.trim() !== ''} failure={error}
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
          <TextField label="Purchase cost" type="number" fullWidth value={values.purchaseCost}
            onChange={(e) => set('purchaseCost', costFromInput(e.target.value))} />
        </Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{text('condition', 'Condition')}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{text('nextMaintenanceDate', 'Next maintenance', { type: 'date', slotProps: { inputLabel: { shrink: true } } })}</Grid>
        <Grid size={12}>{text('notes', 'Notes', { multiline: true, minRows: 2 })}</Grid>
      </Grid>
    </FormDialog>
  );
}
