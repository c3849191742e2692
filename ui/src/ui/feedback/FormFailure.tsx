import { Alert, type SxProps, type Theme } from '@mui/material';

export interface FormFailureProps {
  /** The failed command's own text; nothing is drawn without one. */
  text: string | null;
  onClose?: () => void;
  sx?: SxProps<Theme>;
}

/** A failed command's text, shown inside the form that made the call. */
export function FormFailure({ text, onClose, sx }: FormFailureProps) {
  if (!text) return null;
  return (
    <Alert severity="error" role="alert" onClose={onClose} sx={sx}>
      {text}
    </Alert>
  );
}
