// A payroll record's Edit and Delete buttons.
import { Button } from '@mui/material';

export function RecordButtons({ onEdit, onDelete }: { onEdit: () => void; onDelete: () => void }) {
  return (
    <>
      <Button size="small" onClick={onEdit}>Edit</Button>
      <Button size="small" color="error" onClick={onDelete}>Delete</Button>
    </>
  );
}
