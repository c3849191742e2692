import CloudSyncOutlined from '@mui/icons-material/CloudSyncOutlined';
import { Button, CircularProgress, Typography } from '@mui/material';
import { OfflineNotice } from '../offline/OfflineNotice';
import { HeadedCard } from '../../ui/page/CardHeading';

export interface SyncDataCardProps {
  /** Null when the queue could not be read: the page says why, and no count is shown. */
  pending: number | null;
  isOnline: boolean;
  syncing: boolean;
  busy: boolean;
  onSync: () => void;
}

export function SyncDataCard({ pending, isOnline, syncing, busy, onSync }: SyncDataCardProps) {
  return (
    <HeadedCard icon={<CloudSyncOutlined color="primary" />} title="Sync Data">
      <Typography variant="body2" color="text.secondary">Sync your offline changes with the server when you&apos;re back online.</Typography>
      <OfflineNotice compact />
      {pending !== null && <Typography variant="body2">Pending items: <strong>{pending}</strong></Typography>}
      <Typography variant="body2">Status: {syncing ? 'Syncing...' : isOnline ? 'Online' : 'Offline'}</Typography>
      <Button
        fullWidth
        variant="contained"
        onClick={onSync}
        disabled={!isOnline || syncing || busy || !pending}
        startIcon={syncing || busy ? <CircularProgress size={20} color="inherit" /> : undefined}
      >
        {syncing ? 'Syncing...' : 'Sync Now'}
      </Button>
    </HeadedCard>
  );
}
