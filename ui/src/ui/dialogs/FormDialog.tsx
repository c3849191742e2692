// A record's add or edit dialog: its fields, "Cancel" and the save button,
// which reads "Saving…" while the save runs.
import { Button, Dialog, DialogActions, DialogContent, DialogTitle, Stack } from '@mui/material';
import type { ReactNode } from 'react';

export interface FormDialogProps {
  open: boolean;
  title: string;
  saveLabel?: string;
  savingLabel?: string;
  saving: boolean;
  canSave: boolean;
  maxWidth?: 'xs' | 'sm' | 'md';
  onClose: () => void;
  onSave: () => void;
  children: ReactNode;
}

export function FormDialog({ open, title, saveLabel = 'Save', savingLabel = 'Saving…', saving, canSave, maxWidth = 'sm', onClose, onSave, children }: FormDialogProps) {
  return (
    <Dialog open={open} onClose={onClose} fullWidth maxWidth={maxWidth}>
      <DialogTitle>{title}</DialogTitle>
      <DialogContent>
        <Stack spacing={2} sx={{ pt: 1 }}>{children}</Stack>
      </DialogContent>
      <DialogActions>
        <Button onClick={onClose}>Cancel</Button>
        <Button variant="contained" disabled={saving || !canSave} onClick={onSave}>{saving ? savingLabel : saveLabel}</Button>
      </DialogActions>
    </Dialog>
  );
}
