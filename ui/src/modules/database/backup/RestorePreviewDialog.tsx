// Asked before a restore into the owner's school writes anything: the
// records it brings back, which come back on every device of the school,
// by collection with their count and names. Nothing is restored unless the
// owner confirms.
import { Button, Dialog, DialogActions, DialogContent, DialogContentText, DialogTitle, List, ListItem, ListItemText } from '@mui/material';
import type { RevivedCollection } from './restorePreview';

/** The names shown for one collection; the rest are counted. */
const SHOWN_NAMES = 10;

export interface RestorePreviewDialogProps {
  /** Null draws nothing. */
  revived: RevivedCollection[] | null;
  onConfirm: () => void;
  onCancel: () => void;
}

function namesOf({ names, count }: RevivedCollection): string {
  const shown = names.slice(0, SHOWN_NAMES).join(', ');
  const more = count - Math.min(names.length, SHOWN_NAMES);
  if (!shown) return '';
  return more > 0 ? `${shown} and ${more} more` : shown;
}

export function RestorePreviewDialog({ revived, onConfirm, onCancel }: RestorePreviewDialogProps) {
  if (revived === null) return null;
  return (
    <Dialog open onClose={onCancel} aria-labelledby="restore-preview-title">
      <DialogTitle id="restore-preview-title">Bring these records back?</DialogTitle>
      <DialogContent>
        <DialogContentText>
          The backup holds records this device does not have. Restoring brings them back on every device of the school, including any
          deleted since the backup was made.
        </DialogContentText>
        <List dense>
          {revived.map((collection) => (
            <ListItem key={collection.collection} disableGutters>
              <ListItemText primary={`${collection.label}: ${collection.count}`} secondary={namesOf(collection) || undefined} />
            </ListItem>
          ))}
        </List>
      </DialogContent>
      <DialogActions sx={{ px: 3, pb: 2 }}>
        <Button onClick={onCancel} autoFocus>Cancel</Button>
        <Button onClick={onConfirm} variant="contained">Restore</Button>
      </DialogActions>
    </Dialog>
  );
}
