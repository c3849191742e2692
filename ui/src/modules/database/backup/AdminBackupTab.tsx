// The administration page's "Backup" tab: the backup card, its messages in the
// page's shared notification.
import { useState } from 'react';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { BackupCard } from './BackupCard';
import { useBackupActions } from './useBackupActions';

export function AdminBackupTab() {
  const { notify } = useFeedback();
  const [busy, setBusy] = useState(false);
  const actions = useBackupActions({ report: notify, setBusy });
  return (
    <BackupCard
      place="admin"
      busy={busy}
      onBackup={actions.backup}
      onRestore={(file) => void actions.restore(file)}
      passphrase={actions.passphrase}
      preview={actions.preview}
    />
  );
}
