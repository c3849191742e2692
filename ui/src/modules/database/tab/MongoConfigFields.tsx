// The MongoDB configuration of the settings form: the connection, the
// optional credentials, the three figures and the switches.
import { Box, FormControlLabel, Switch, TextField, Typography } from '@mui/material';
import { typedNumberOr } from '../../../ui/format/numbers';
import { INITIAL_FORM, NUMBER_FIELDS, SWITCHES, type DatabaseSettingsForm } from './settingsForm';

export interface MongoConfigFieldsProps {
  form: DatabaseSettingsForm;
  setForm: (form: DatabaseSettingsForm) => void;
  /** A connection string is stored: an empty field keeps it. */
  hasStoredUri: boolean;
}

const twoColumns = { display: 'grid', gap: 2, gridTemplateColumns: { xs: '1fr', sm: '1fr 1fr' } } as const;

export function MongoConfigFields({ form, setForm, hasStoredUri }: MongoConfigFieldsProps) {
  const textField = (key: 'mongoUri' | 'databaseName' | 'collectionPrefix' | 'mongoUsername' | 'mongoPassword', label: string, hidden = false) => (
    <TextField
      label={label}
      type={hidden ? 'password' : 'text'}
      value={form[key] ?? ''}
      onChange={(event) => setForm({ ...form, [key]: event.target.value })}
      autoComplete="off"
      fullWidth
      {...(key === 'mongoUri' ? { placeholder: hasStoredUri ? '•••••••• (unchanged if empty)' : 'mongodb+srv://...', slotProps: { inputLabel: { shrink: true } } } : {})}
    />
  );
  return (
    <>
      <Typography variant="subtitle1" component="h4" fontWeight={700}>MongoDB configuration</Typography>
      <Box sx={twoColumns}>
        <Box sx={{ gridColumn: '1 / -1' }}>{textField('mongoUri', 'Connection string', true)}</Box>
        {textField('databaseName', 'Database name')}
        {textField('collectionPrefix', 'Collection prefix (optional)')}
        {textField('mongoUsername', 'Username (optional)')}
        {textField('mongoPassword', 'Password (optional)', true)}
        {NUMBER_FIELDS.map(({ key, label }) => (
          <TextField
            key={key}
            label={label}
            type="number"
            value={form[key]}
            onChange={(event) => setForm({ ...form, [key]: typedNumberOr(event.target.value, INITIAL_FORM[key]) })}
            fullWidth
          />
        ))}
      </Box>
      <Box sx={{ display: 'grid', gridTemplateColumns: { xs: '1fr', sm: '1fr 1fr', md: '1fr 1fr 1fr' } }}>
        {SWITCHES.map(({ key, label }) => (
          <FormControlLabel
            key={key}
            control={<Switch checked={form[key]} onChange={(event) => setForm({ ...form, [key]: event.target.checked })} />}
            label={label}
          />
        ))}
      </Box>
    </>
  );
}
