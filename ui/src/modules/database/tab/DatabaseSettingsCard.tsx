// "Database Settings": the mode, the connectivity chips and, outside the
// local mode, the MongoDB configuration with its test, save and refresh.
import StorageOutlined from '@mui/icons-material/StorageOutlined';
import { Alert, Box, Button, Chip, CircularProgress, MenuItem, Skeleton, Stack, TextField, Typography } from '@mui/material';
import { HeadedCard } from '../../../ui/page/CardHeading';
import type { DatabaseTab } from './useDatabaseTab';
import { MongoConfigFields } from './MongoConfigFields';
import { DATABASE_MODES } from './settingsForm';

export function DatabaseSettingsCard({ tab }: { tab: DatabaseTab }) {
  const { form, setForm, settings, status, isOnline, testing, testResult, saving } = tab;
  const mode = DATABASE_MODES.find((m) => m.value === form.mode);
  const loaded = settings.data;
  return (
    <HeadedCard icon={<StorageOutlined color="primary" />} title="Database Settings" spacing={2}>
      {settings.loading && !loaded ? (
        <Box data-testid="database-settings-placeholder">
          <Skeleton variant="rounded" height={56} />
          <Skeleton variant="text" width="60%" />
        </Box>
      ) : (
        <>
          <TextField
            select
            label="Database mode"
            value={form.mode}
            onChange={(event) => setForm({ ...form, mode: event.target.value })}
            helperText={mode?.description}
            fullWidth
          >
            {DATABASE_MODES.map((m) => <MenuItem key={m.value} value={m.value}>{m.label}</MenuItem>)}
          </TextField>
          <Stack direction="row" spacing={1} useFlexGap flexWrap="wrap">
            <Chip label={isOnline ? 'Internet: Online' : 'Internet: Offline'} color={isOnline ? 'success' : 'default'} size="small" />
            <Chip
              label={status.data?.mongoConnected ? 'MongoDB: Connected' : 'MongoDB: Not connected'}
              color={status.data?.mongoConnected ? 'success' : 'default'}
              size="small"
            />
          </Stack>
          {loaded?.mongoUriMasked && (
            <Typography variant="caption" color="text.secondary" sx={{ wordBreak: 'break-all' }}>URI: {loaded.mongoUriMasked}</Typography>
          )}
          {form.mode !== 'local' && <MongoConfigFields form={form} setForm={setForm} hasStoredUri={loaded?.hasMongoUri === true} />}
        </>
      )}
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5} alignItems={{ xs: 'stretch', sm: 'center' }}>
        <Button variant="outlined" disabled={testing} onClick={() => void tab.testConnection()}>
          {testing ? <CircularProgress size={20} color="inherit" aria-label="Testing connection" /> : 'Test connection'}
        </Button>
        <Button variant="contained" disabled={saving} onClick={tab.save}>{saving ? 'Saving…' : 'Save settings'}</Button>
        <Button variant="text" onClick={() => void tab.reload()}>Refresh</Button>
      </Stack>
      {testResult && (
        <Alert severity={testResult.success ? 'success' : 'error'} sx={{ wordBreak: 'break-word' }}>
          {`${testResult.success ? '✅' : '❌'} ${testResult.message}`}
        </Alert>
      )}
    </HeadedCard>
  );
}
