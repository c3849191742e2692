import { Alert, Stack, Typography } from '@mui/material';
import { useCallback, useState } from 'react';
import { DesktopBackendCard } from '../../modules/backend/DesktopBackendCard';
import { BackupCard } from '../../modules/database/backup/BackupCard';
import { useBackupActions, type BackupMessage } from '../../modules/database/backup/useBackupActions';
import { DeveloperModeCard } from '../../modules/developer/DeveloperModeCard';
import { useOnlineStatus } from '../../modules/connectivity/useOnlineStatus';
import { OfflineNotice } from '../../modules/offline/OfflineNotice';
import { OfflineStorageCard } from '../../modules/settings/OfflineStorageCard';
import { ScriptApprovalCard } from '../../modules/settings/ScriptApprovalCard';
import { SyncDataCard } from '../../modules/settings/SyncDataCard';
import { useOfflineSettings } from '../../modules/settings/useOfflineSettings';
import { ConfirmDialog } from '../../ui/dialogs/ConfirmDialog';

export function SettingsPage() {
  const { isOnline } = useOnlineStatus();
  const settings = useOfflineSettings(isOnline);
  const [confirmClear, setConfirmClear] = useState(false);
  const { setMessage } = settings;
  const report = useCallback<BackupMessage>((type, text) => setMessage({ type, text }), [setMessage]);
  const backupActions = useBackupActions({ report, setBusy: settings.setBusy, onRestored: settings.reload, failureBesideButton: true });

  return (
    <Stack spacing={3} sx={{ maxWidth: 800, mx: 'auto', width: '100%', p: { xs: 0, sm: 3 } }}>
      <Typography variant="h4" component="h2" fontWeight={700}>Offline Settings</Typography>
      {settings.message && (
        <Alert severity={settings.message.type} onClose={() => settings.setMessage(null)}>
          {settings.message.text}
        </Alert>
      )}
      <OfflineNotice />
      <DesktopBackendCard />
      <DeveloperModeCard />
      <ScriptApprovalCard />
      <SyncDataCard
        pending={settings.pending}
        isOnline={isOnline}
        syncing={settings.syncing}
        busy={settings.busy}
        onSync={() => void settings.syncNow()}
      />
      <BackupCard
        place="settings"
        busy={settings.busy}
        onBackup={backupActions.backup}
        onRestore={(file) => void backupActions.restore(file)}
        passphrase={backupActions.passphrase}
        preview={backupActions.preview}
        restoreFailure={backupActions.restoreFailure}
      />
      <OfflineStorageCard
        files={settings.files}
        busy={settings.busy}
        onDelete={(name) => void settings.deleteFile(name)}
        onClearAll={() => setConfirmClear(true)}
      />
      <ConfirmDialog
        open={confirmClear}
        title="Clear offline data"
        message="Are you sure you want to clear all offline data? This cannot be undone."
        confirmLabel="Clear all"
        onCancel={() => setConfirmClear(false)}
        onConfirm={() => {
          setConfirmClear(false);
          void settings.clearAll();
        }}
      />
    </Stack>
  );
}
