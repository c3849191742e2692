// "Select Custom Date Range": two dates; Apply only once both are set and the
// start is not later than the end.
import { Alert, Button, Dialog, DialogActions, DialogContent, DialogTitle, Stack, TextField } from '@mui/material';
import { useState } from 'react';
import { customRangeValid, customStart, type CustomDates } from '../periods';

export interface CustomRangeDialogProps {
  initial: CustomDates;
  onApply: (dates: CustomDates) => void;
  onClose: () => void;
}

/** Mounted only while open, so each opening starts from the applied dates. */
export function CustomRangeDialog({ initial, onApply, onClose }: CustomRangeDialogProps) {
  const [dates, setDates] = useState(initial);
  const start = customStart(dates.start);
  const end = customStart(dates.end);
  const reversed = start !== null && end !== null && start.getTime() > end.getTime();
  return (
    <Dialog open onClose={onClose} fullWidth maxWidth="xs">
      <DialogTitle>Select Custom Date Range</DialogTitle>
      <DialogContent>
        <Stack spacing={2} sx={{ pt: 1 }}>
          <TextField type="date" label="Start Date" value={dates.start} onChange={(e) => setDates({ ...dates, start: e.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
          <TextField type="date" label="End Date" value={dates.end} onChange={(e) => setDates({ ...dates, end: e.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
          {reversed && <Alert severity="error">End date must be after start date</Alert>}
        </Stack>
      </DialogContent>
      <DialogActions sx={{ px: 3, pb: 2 }}>
        <Button onClick={onClose}>Cancel</Button>
        <Button variant="contained" disabled={!customRangeValid(dates)} onClick={() => onApply(dates)}>Apply Range</Button>
      </DialogActions>
    </Dialog>
  );
}
