// "Select Custom Date Range": two dates; Apply only once both are set and the
// start is not later than the end.
import { Alert, TextField } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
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
    <FormDialog
      title="Select Custom Date Range" saveLabel="Apply Range" saving={false} canSave={customRangeValid(dates)} maxWidth="xs" onClose={onClose} onSave={() => onApply(dates)}
    >
      <TextField type="date" label="Start Date" value={dates.start} onChange={(e) => setDates({ ...dates, start: e.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
      <TextField type="date" label="End Date" value={dates.end} onChange={(e) => setDates({ ...dates, end: e.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
      {reversed && <Alert severity="error">End date must be after start date</Alert>}
    </FormDialog>
  );
}
