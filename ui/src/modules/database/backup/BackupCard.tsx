// "Backup & Restore": save the school to a ".oak" file, or merge one back.
// The settings page and the administration page each show it.
import BackupOutlined from '@mui/icons-material/BackupOutlined';
import RestoreOutlined from '@mui/icons-material/RestoreOutlined';
import { Alert, Button, CircularProgress, Stack, Typography } from '@mui/material';
import { useFileChooser } from '../../../ui/forms/useFileChooser';
import { BACKUP_FILE_TYPES } from './backupFile';
import { HeadedCard } from '../../../ui/page/CardHeading';
import { BackupPassphraseDialog, type BackupPassphraseDialogProps } from './BackupPassphraseDialog';
import { RestorePreviewDialog, type RestorePreviewDialogProps } from './RestorePreviewDialog';

export interface BackupCardProps {
  /** The administration page adds a tip and leaves out the note on working offline. */
  place: 'settings' | 'admin';
  busy: boolean;
  onBackup: () => void;
  onRestore: (file: File) => void;
  /** The passphrase a backup is sealed with, asked for by the card's actions. */
  passphrase: BackupPassphraseDialogProps;
  /** What a restore brings back, confirmed before it is written. */
  preview: RestorePreviewDialogProps;
  /** Why the last restore brought nothing, shown beside the buttons. */
  restoreFailure?: string | null;
}

/** What a ".oak" file holds, as the card tells it. */
const BACKUP_CONTENTS =
  " archive of this school: its records, its members' accounts sealed with a passphrase you choose (the file shows no password), and this device's offline browser data.";

export function BackupCard({ place, busy, onBackup, onRestore, passphrase, preview, restoreFailure }: BackupCardProps) {
  const chooser = useFileChooser(BACKUP_FILE_TYPES, onRestore, 'backup-file-chooser');
  const spinner = busy ? <CircularProgress size={18} color="inherit" /> : undefined;
  return (
    <HeadedCard icon={<BackupOutlined color="primary" />} title="Backup & Restore">
      <Typography variant="body2" color="text.secondary">
        Export or restore a <strong>.oak</strong>{BACKUP_CONTENTS} Restore merges only — records that already exist are skipped, never
        overwritten.
        {place === 'settings' && ' Works offline on desktop.'}
      </Typography>
      {place === 'admin' && (
        <Typography variant="body2" color="text.secondary">
          Tip: run a backup before major updates or when moving the school to another machine; there, restore it from the sign-in screen
          before anyone signs up, and every member signs in with their own password. In Chrome and Edge you can choose the folder and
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
      {restoreFailure && <Alert severity="warning">{restoreFailure}</Alert>}
      {chooser.input}
      <BackupPassphraseDialog {...passphrase} />
      <RestorePreviewDialog {...preview} />
    </HeadedCard>
  );
}
