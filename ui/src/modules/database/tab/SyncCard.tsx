// "Synchronization": the status figures, a warning when the device's clock is
// far from the server's, and the runs started by hand.
import SyncOutlined from '@mui/icons-material/SyncOutlined';
import { Alert, Box, Button, LinearProgress, Skeleton, Stack, Typography } from '@mui/material';
import { figureText } from '../syncLogText';
import type { SyncStatus } from '../types';
import { HeadedCard } from '../../../ui/page/CardHeading';
import type { DatabaseTab } from './useDatabaseTab';

const FIGURES: readonly [label: string, value: (status: SyncStatus) => unknown][] = [
  ['Mode', (s) => s.mode],
  ['Pending', (s) => s.pendingCount],
  ['Synced', (s) => s.syncedCount],
  ['Failed', (s) => s.failedCount],
  ['Queue', (s) => s.queueSize],
  ['Total records', (s) => s.totalLocalRecords],
  ['Last sync', (s) => s.lastSyncAt ?? 'Never'],
  ['Device', (s) => s.deviceId],
  ['Server time', (s) => s.serverTime ?? 'Not read yet'],
];

export function SyncCard({ tab }: { tab: DatabaseTab }) {
  const { status, running, isOnline } = tab;
  const blocked = running || !isOnline;
  return (
    <HeadedCard icon={<SyncOutlined color="primary" />} title="Synchronization" spacing={2}>
      {running && <LinearProgress aria-label="Synchronisation running" />}
      {status.data?.clockWarning && <Alert severity="warning">{status.data.clockWarning}</Alert>}
      <Box sx={{ display: 'grid', gap: 1.5, gridTemplateColumns: { xs: '1fr 1fr', md: 'repeat(4, 1fr)' } }}>
        {FIGURES.map(([label, value]) => (
          <Box key={label} sx={{ minWidth: 0 }}>
            <Typography variant="caption" color="text.secondary">{label}</Typography>
            {status.loading && !status.data ? (
              <Skeleton variant="text" width="70%" />
            ) : (
              <Typography variant="body1" fontWeight={700} sx={{ wordBreak: 'break-all' }}>
                {status.data ? figureText(value(status.data)) : '—'}
              </Typography>
            )}
          </Box>
        ))}
      </Box>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5} useFlexGap flexWrap="wrap">
        <Button variant="contained" disabled={blocked} onClick={tab.runFull}>Sync now</Button>
        <Button variant="outlined" disabled={blocked} onClick={tab.runPush}>Push to MongoDB</Button>
        <Button variant="outlined" disabled={blocked} onClick={tab.runPull}>Pull from MongoDB</Button>
        <Button color="error" disabled={!running} onClick={tab.cancel}>Cancel sync</Button>
      </Stack>
    </HeadedCard>
  );
}
