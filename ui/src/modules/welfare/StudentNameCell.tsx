import { Typography } from '@mui/material';
import { text } from '../../ui/format/recordText';
import { studentName } from './recordFields';
import type { Row } from '../../api/answers';

/** A record's student in a table cell: the name in bold over the student number ("—" when none). */
export function StudentNameCell({ row }: { row: Row }) {
  return (
    <>
      <Typography variant="body2" fontWeight={700}>{studentName(row)}</Typography>
      <Typography variant="caption" color="text.secondary">{text(row.studentNumber) || '—'}</Typography>
    </>
  );
}
