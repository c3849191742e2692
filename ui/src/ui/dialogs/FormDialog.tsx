// The one frame of a record's add or edit dialog: the fields, a refused
// save's text beside the buttons, "Cancel" and the save button, which reads
// "Saving…" while the save runs. While it runs, neither Cancel nor a click outside closes the
// dialog, so a refusal still has a dialog to show it in.
import { Box, Button, Dialog, DialogActions, DialogContent, DialogTitle, Stack } from '@mui/material';
import type { ReactNode } from 'react';
import { FormFailure } from '../feedback/FormFailure';

export interface FormDialogProps {
  /** Open unless told otherwise: most pages draw the dialog only while it is open. */
  open?: boolean;
  /** Mostly a text; a name beside it may be set off in its own colour. */
  title: ReactNode;
  saveLabel?: string;
  savingLabel?: string;
  saving: boolean;
  canSave: boolean;
  /** False leaves the save button out (a record that can no longer change). */
  showSave?: boolean;
  /** The refused save's text, for pages that show it in the dialog. */
  failure?: string | null;
  maxWidth?: 'xs' | 'sm' | 'md';
  onClose: () => void;
  onSave: () => void;
  children: ReactNode;
}

export function FormDialog({
  open = true, title, saveLabel = 'Save', savingLabel = 'Saving…', saving, canSave, showSave = true, failure = null, maxWidth = 'sm', onClose, onSave, children,
}: FormDialogProps) {
  return (
    <Dialog open={open} onClose={saving ? undefined : onClose} fullWidth maxWidth={maxWidth}>
      <DialogTitle>{title}</DialogTitle>
      <DialogContent>
        <Stack spacing={2} sx={{ mt: 1 }}>
          {children}
        </Stack>
      </DialogContent>
      {/* Outside the scrolling fields, right above the button that was refused. */}
      {failure && <Box sx={{ px: 3, pt: 1 }}><FormFailure text={failure} /></Box>}
      <DialogActions sx={{ px: 3, pb: 2 }}>
        <Button onClick={onClose} disabled={saving}>Cancel</Button>
        {showSave && <Button variant="contained" disabled={saving || !canSave} onClick={onSave}>{saving ? savingLabel : saveLabel}</Button>}
      </DialogActions>
    </Dialog>
  );
}
