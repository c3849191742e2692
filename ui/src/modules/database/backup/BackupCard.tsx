// "Backup & Restore": save everything on the device to a ".oak" file, or
// merge one back. The settings page and the administration page each show it.
import BackupOutlined from '@mui/icons-material/BackupOutlined';
import RestoreOutlined from '@mui/icons-material/RestoreOutlined';
import { Button, CircularProgress, Stack, Typography } from '@mui/material';
import { useFileChooser } from '../../../ui/forms/useFileChooser';
import { HeadedCard } from '../../../ui/page/CardHeading';

export interface BackupCardProps {
  /** The administration page adds a tip and leaves out the note on working offline. */
  place: 'settings' | 'admin';
  busy: boolean;
  onBackup: () => void;
  onRestore: (file: File) => void;
}

export function BackupCard({ place, busy, onBackup, onRestore }: BackupCardProps) {
  const chooser = useFileChooser('.oak,application/json', onRestore, 'backup-file-chooser');
  const spinner = busy ? <CircularProgress size={18} color="inherit" /> : undefined;
  return (
    <HeadedCard icon={<BackupOutlined color="primary" />} title="Backup & Restore">
      <Typography variant="body2" color="text.secondary">
        Export or restore a <strong>.oak</strong> archive with all local JSON databases, users, offline browser data, and encrypted login
        secrets. Restore merges only — records that already exist are skipped, never overwritten.
        {place === 'settings' && ' Works offline on desktop.'}
      </Typography>
      {place === 'admin' && (
        <Typography variant="body2" color="text.secondary">
          Tip: run a backup before major updates or when moving data to another machine. In Chrome and Edge you can choose the folder and
          filename in the save dialog.
        </Typography>
      )}
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5}>
        <Button variant="contained" startIcon={spinner ?? <BackupOutlined />} disabled={busy} onClick={onBackup}>
          Backup to .oak file
        </Button>
        <Button variant="outlined" startIcon={spinner ?? <RestoreOutlined />} disabled={busy} onClick={chooser.open}>
          Restore from .oak
        </Button>
      </Stack>
      {chooser.input}
    </HeadedCard>
  );
}
