// The sign-in screen's way to move a school to this machine: a backup
// restored before anyone signs in brings a school this device holds none of
// back whole, with its members, who then sign in with their own passwords.
import RestoreOutlined from '@mui/icons-material/RestoreOutlined';
import { Button, CircularProgress, Stack, Typography } from '@mui/material';
import { useState } from 'react';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { useFileChooser } from '../../../ui/forms/useFileChooser';
import { BACKUP_FILE_TYPES } from './backupFile';
import { BackupPassphraseDialog } from './BackupPassphraseDialog';
import { RestorePreviewDialog } from './RestorePreviewDialog';
import { useBackupActions } from './useBackupActions';

export interface RestoreBeforeSignInProps {
  /** Called after a restore succeeded: the restored members' profiles are then on the device. */
  onRestored: () => void;
}

export function RestoreBeforeSignIn({ onRestored }: RestoreBeforeSignInProps) {
  const { notify } = useFeedback();
  const [busy, setBusy] = useState(false);
  const actions = useBackupActions({ report: notify, setBusy, onRestored });
  const chooser = useFileChooser(BACKUP_FILE_TYPES, (file) => void actions.restore(file), 'sign-in-backup-chooser');
  return (
    <Stack spacing={1}>
      <Typography variant="body2" color="text.secondary">
        Moving a school to this machine? Restore its <strong>.oak</strong> backup here before anyone signs up: the school comes back
        whole, and every member signs in with their own password.
      </Typography>
      <Button
        variant="text"
        startIcon={busy ? <CircularProgress size={18} color="inherit" /> : <RestoreOutlined />}
        disabled={busy}
        onClick={chooser.open}
        sx={{ alignSelf: 'flex-start' }}
      >
        Restore a backup
      </Button>
      {chooser.input}
      <BackupPassphraseDialog {...actions.passphrase} />
      <RestorePreviewDialog {...actions.preview} />
    </Stack>
  );
}
