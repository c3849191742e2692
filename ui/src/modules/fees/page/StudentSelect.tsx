import { MenuItem, TextField } from '@mui/material';
import { text, type Row } from '../../../ui/format/recordText';

/** The required student choice of a new invoice or scholarship. */
export function StudentSelect({ students, value, onChange }: { students: readonly Row[]; value: string; onChange: (id: string) => void }) {
  return (
    <TextField select required label="Student" value={value} onChange={(event) => onChange(event.target.value)}>
      {students.map((student) => (
        <MenuItem key={text(student._id)} value={text(student._id)}>
          {`${text(student.firstName)} ${text(student.lastName)} (${text(student.studentNumber)})`}
        </MenuItem>
      ))}
    </TextField>
  );
}
