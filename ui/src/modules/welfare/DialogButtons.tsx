import { Button, DialogActions } from '@mui/material';

export interface DialogButtonsProps {
  saving: boolean;
  canSave: boolean;
  /** The save button's label when not saving. */
  saveLabel: string;
  onSave: () => void;
  onClose: () => void;
  /** False hides the save button (a record that can no longer change). */
  showSave?: boolean;
}

/** "Cancel" and the save button, which reads "Saving…" while the save runs. */
export function DialogButtons({ saving, canSave, saveLabel, onSave, onClose, showSave = true }: DialogButtonsProps) {
  return (
    <DialogActions sx={{ px: 3, pb: 2 }}>
      <Button onClick={onClose} disabled={saving}>Cancel</Button>
      {showSave && (
        <Button variant="contained" disabled={saving || !canSave} onClick={onSave}>
          {saving ? 'Saving…' : saveLabel}
        </Button>
      )}
    </DialogActions>
  );
}
