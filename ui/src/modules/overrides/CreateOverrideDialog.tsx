import { TextField, Typography } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../ui/dialogs/FormDialog';

export interface CreateOverrideDialogProps {
  startPath: string;
  onCreate: (path: string) => void;
  onClose: () => void;
}

/** Asks for the path of a new override file; it is stored at its first save. */
export function CreateOverrideDialog({ startPath, onCreate, onClose }: CreateOverrideDialogProps) {
  const [path, setPath] = useState(startPath);
  return (
    <FormDialog title="Create file" saveLabel="Create" saving={false} canSave onClose={onClose} onSave={() => onCreate(path)}>
      <TextField autoFocus fullWidth label="Path" value={path} onChange={(e) => setPath(e.target.value)} />
      <Typography variant="caption" color="text.secondary">Use paths like <b>ui/theme.json</b> or <b>templates/email/welcome.hbs</b></Typography>
    </FormDialog>
  );
}
