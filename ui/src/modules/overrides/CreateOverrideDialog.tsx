import { Button, Dialog, DialogActions, DialogContent, DialogTitle, TextField, Typography } from '@mui/material';
import { useState } from 'react';

export interface CreateOverrideDialogProps {
  startPath: string;
  onCreate: (path: string) => void;
  onClose: () => void;
}

/** Asks for the path of a new override file; it is stored at its first save. */
export function CreateOverrideDialog({ startPath, onCreate, onClose }: CreateOverrideDialogProps) {
  const [path, setPath] = useState(startPath);
  return (
    <Dialog open onClose={onClose}>
      <DialogTitle>Create file</DialogTitle>
      <DialogContent>
        <TextField autoFocus fullWidth label="Path" value={path} onChange={(e) => setPath(e.target.value)} sx={{ mt: 1 }} />
        <Typography variant="caption" color="text.secondary">Use paths like <b>ui/theme.json</b> or <b>templates/email/welcome.hbs</b></Typography>
      </DialogContent>
      <DialogActions>
        <Button onClick={onClose}>Cancel</Button>
        <Button variant="contained" onClick={() => onCreate(path)}>Create</Button>
      </DialogActions>
    </Dialog>
  );
}
