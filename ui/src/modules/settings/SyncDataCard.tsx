import CloudSyncOutlined from '@mui/icons-material/CloudSyncOutlined';
import { Button, Card, CircularProgress, Stack, Typography } from '@mui/material';
import { OfflineNotice } from '../offline/OfflineNotice';

export interface SyncDataCardProps {
  pending: number;
  isOnline: boolean;
  syncing: boolean;
  busy: boolean;
  onSync: () => void;
}

export function SyncDataCard({ pending, isOnline, syncing, busy, onSync }: SyncDataCardProps) {
  return (
    <Card>
      <Stack spacing={1.5}>
        <Stack direction="row" spacing={1.25} alignItems="center">
          <CloudSyncOutlined color="primary" />
          <Typography variant="h6" component="h3" fontWeight={700}>Sync Data</Typography>
        </Stack>
        <Typography variant="body2" color="text.secondary">Sync your offline changes with the server when you&apos;re back online.</Typography>
        <OfflineNotice compact />
        <Typography variant="body2">Pending items: <strong>{pending}</strong></Typography>
        <Typography variant="body2">Status: {syncing ? 'Syncing...' : isOnline ? 'Online' : 'Offline'}</Typography>
        <Button
          fullWidth
          variant="contained"
          onClick={onSync}
          disabled={!isOnline || syncing || busy || pending === 0}
          startIcon={syncing || busy ? <CircularProgress size={20} color="inherit" /> : undefined}
        >
          {syncing ? 'Syncing...' : 'Sync Now'}
        </Button>
      </Stack>
    </Card>
  );
}
