import ImageOutlined from '@mui/icons-material/ImageOutlined';
import { Avatar, Box, Button, Grid, Stack, TextField, Typography } from '@mui/material';
import { useRef } from 'react';

export interface CompanyForm {
  name: string;
  email: string;
  address: string;
  taxId: string;
  logoUrl: string;
}

export interface CompanyTabProps {
  form: CompanyForm;
  saving: boolean;
  onChange: (form: CompanyForm) => void;
  onCancel: () => void;
  onSave: () => void;
}

export function CompanyTab({ form, saving, onChange, onCancel, onSave }: CompanyTabProps) {
  const picker = useRef<HTMLInputElement>(null);
  const pick = () => picker.current?.click();
  const readLogo = (file: File | undefined) => {
    if (!file) return;
    const reader = new FileReader();
    reader.onload = () => typeof reader.result === 'string' && onChange({ ...form, logoUrl: reader.result });
    reader.readAsDataURL(file);
  };
  const field = (key: keyof CompanyForm, label: string, type = 'text') => (
    <TextField label={label} type={type} fullWidth value={form[key]} onChange={(e) => onChange({ ...form, [key]: e.target.value })} />
  );
  return (
    <Stack spacing={3}>
      <Typography variant="h6" fontWeight={700}>Company Information</Typography>
      <Stack direction="row" spacing={2} alignItems="center">
        <Box onClick={pick} sx={{ width: 120, height: 120, border: 1, borderColor: 'divider', borderRadius: 2, display: 'grid', placeItems: 'center', cursor: 'pointer', overflow: 'hidden' }}>
          {form.logoUrl ? <Avatar variant="square" src={form.logoUrl} sx={{ width: 120, height: 120 }} /> : (
            <Stack alignItems="center"><ImageOutlined /><Typography variant="caption">Upload Logo</Typography></Stack>
          )}
        </Box>
        <Stack spacing={1}>
          <Box><Button variant="outlined" onClick={pick}>Change Logo</Button></Box>
          <Typography variant="caption" color="text.secondary">
            Company logo will be displayed on receipts, invoices, and other company documents. Recommended size: 200x200px
          </Typography>
        </Stack>
        <input ref={picker} type="file" accept="image/*" hidden onChange={(e) => readLogo(e.target.files?.[0])} />
      </Stack>
      <Grid container spacing={2}>
        <Grid size={{ xs: 12, sm: 6 }}>{field('name', 'Company Name')}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{field('taxId', 'Tax ID / Registration Number')}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{field('email', 'Email', 'email')}</Grid>
        <Grid size={{ xs: 12, sm: 6 }}>{field('address', 'Address')}</Grid>
      </Grid>
      <Stack direction="row" spacing={1} justifyContent="flex-end">
        <Button onClick={onCancel}>Cancel</Button>
        <Button variant="contained" disabled={saving || !form.name} onClick={onSave}>Save Changes</Button>
      </Stack>
    </Stack>
  );
}
