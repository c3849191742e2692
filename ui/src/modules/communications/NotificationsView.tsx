// The published announcements, newest first, read-only.
import { Box, Chip, CircularProgress, Link, Paper, Typography } from '@mui/material';
import { Link as RouterLink } from 'react-router';
import { useCommand } from '../../ui/data/useCommand';
import { capitalise, text } from '../../ui/format/recordText';
import { RecordTable } from '../../ui/list/RecordTable';
import { getCommunicationsRecords } from './api';
import { deliveredAt, publishedNewestFirst } from './communicationsText';
import { useDateFormat } from '../dates/DateFormatProvider';

export function NotificationsView() {
  const { formatDateTime } = useDateFormat();
  const announcements = useCommand(() => getCommunicationsRecords({ kind: 'announcement' }), []);
  const rows = publishedNewestFirst(announcements.data ?? []);

  return (
    <Box sx={{ width: '100%', mb: 4 }}>
      <Paper elevation={0} sx={{ p: 3, mb: 2, border: 1, borderColor: 'divider', borderRadius: 4 }}>
        <Typography variant="overline" color="text.secondary">Communication</Typography>
        <Typography variant="h4" component="h2" fontWeight={800}>Notifications</Typography>
        <Typography variant="body2" color="text.secondary">
          Published announcements from <Link component={RouterLink} to="/communications">Communications</Link>.
        </Typography>
      </Paper>
      {announcements.loading ? (
        <Box sx={{ display: 'grid', placeItems: 'center', py: 6 }}><CircularProgress /></Box>
      ) : (
        <RecordTable label="Announcements" outlined
          rows={rows}
          rowKey={(row) => text(row._id)}
          emptyText="No published announcements yet."
          columns={[
            { label: 'Announcement', cell: (row) => (<><Typography fontWeight={700}>{text(row.title)}</Typography>{text(row.body) && <Typography variant="body2">{text(row.body)}</Typography>}</>) },
            { label: 'Audience', cell: (row) => <Chip size="small" label={capitalise(text(row.audience))} /> },
            { label: 'Published', cell: (row) => formatDateTime(deliveredAt(row)) },
          ]}
        />
      )}
    </Box>
  );
}
