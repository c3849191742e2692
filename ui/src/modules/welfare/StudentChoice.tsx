// The choice of a student in a welfare dialog: the active level's students as
// "First Last (number)", and the stored choice kept even when that student is
// not among them.
import { MenuItem, TextField } from '@mui/material';
import { text } from '../../ui/format/recordText';
import { studentChoices } from './recordFields';
import type { Row } from '../../api/answers';

export interface StudentChoiceProps {
  students: readonly Row[];
  value: string;
  onChange: (id: string) => void;
  required?: boolean;
  disabled?: boolean;
  /** The label of an empty choice; none offers no empty choice. */
  noneLabel?: string;
}

export function StudentChoice({ students, value, onChange, required = false, disabled = false, noneLabel }: StudentChoiceProps) {
  const known = students.some((student) => text(student._id) === value);
  return (
    <TextField select fullWidth required={required} disabled={disabled} label="Student" value={value} onChange={(event) => onChange(event.target.value)}>
      {noneLabel !== undefined && <MenuItem value="">{noneLabel}</MenuItem>}
      {students.length === 0 && noneLabel === undefined && <MenuItem value="" disabled>No active students for this level</MenuItem>}
      {value && !known && <MenuItem value={value}>{value}</MenuItem>}
      {studentChoices(students).map(([id, label]) => <MenuItem key={id} value={id}>{label}</MenuItem>)}
    </TextField>
  );
}
