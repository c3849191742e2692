// The passphrase that seals a backup's member accounts: typed twice when a
// backup is made, once when one is restored. It is never stored; without it
// the accounts in the file stay sealed.
import { TextField, Typography } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { MIN_PASSPHRASE_LENGTH, passphraseLength } from './backupFile';

export type PassphraseMode = 'backup' | 'restore';

export interface BackupPassphraseDialogProps {
  /** Null draws nothing. */
  mode: PassphraseMode | null;
  onCancel: () => void;
  onConfirm: (passphrase: string) => void;
}

export function BackupPassphraseDialog({ mode, onCancel, onConfirm }: BackupPassphraseDialogProps) {
  if (mode === null) return null;
  return <PassphraseForm key={mode} mode={mode} onCancel={onCancel} onConfirm={onConfirm} />;
}

function PassphraseForm({ mode, onCancel, onConfirm }: { mode: PassphraseMode; onCancel: () => void; onConfirm: (passphrase: string) => void }) {
  const [passphrase, setPassphrase] = useState('');
  const [repeated, setRepeated] = useState('');
  const longEnough = passphraseLength(passphrase) >= MIN_PASSPHRASE_LENGTH;
  const canSave = mode === 'restore' ? passphrase.length > 0 : longEnough && repeated === passphrase;
  const mismatch = mode === 'backup' && repeated.length > 0 && repeated !== passphrase;
  return (
    <FormDialog
      title={mode === 'backup' ? 'Seal the backup' : 'Open the backup'}
      saveLabel={mode === 'backup' ? 'Back up' : 'Restore'}
      saving={false}
      canSave={canSave}
      maxWidth="xs"
      onClose={onCancel}
      onSave={() => onConfirm(passphrase)}
    >
      <Typography variant="body2" color="text.secondary">
        {mode === 'backup'
          ? `The members' accounts in the file are sealed with this passphrase, so the file shows no password. You need it to restore the backup; it is not kept anywhere. At least ${MIN_PASSPHRASE_LENGTH} characters.`
          : 'The passphrase this backup was made with: it opens the members\u2019 accounts, so they sign in here with their own passwords.'}
      </Typography>
      <TextField
        label="Backup passphrase"
        type="password"
        autoFocus
        autoComplete="new-password"
        value={passphrase}
        onChange={(event) => setPassphrase(event.target.value)}
      />
      {mode === 'backup' && (
        <TextField
          label="Repeat the passphrase"
          type="password"
          autoComplete="new-password"
          value={repeated}
          error={mismatch}
          helperText={mismatch ? 'The two passphrases differ' : ' '}
          onChange={(event) => setRepeated(event.target.value)}
        />
      )}
    </FormDialog>
  );
}
