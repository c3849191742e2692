import { Avatar, Button, Card, CardContent, Chip, Stack, Typography } from '@mui/material';
import { text } from '../../ui/format/recordText';
import { useDateFormat } from '../dates/DateFormatProvider';
import type { Row } from '../../api/answers';

const statusColour = (status: unknown) =>
  status === 'pending' ? 'warning' : status === 'approved' ? 'success' : status === 'rejected' ? 'error' : 'default';

export interface JoinRequestsTabProps {
  requests: Row[];
  busyId: string | null;
  onDecide: (request: Row, decision: 'approve' | 'reject') => void;
}

export function JoinRequestsTab({ requests, busyId, onDecide }: JoinRequestsTabProps) {
  const { formatDateTime } = useDateFormat();
  const pending = requests.filter((r) => r.status === 'pending').length;
  return (
    <Stack spacing={2}>
      <Stack direction="row" spacing={1} alignItems="center">
        <Typography variant="h6" fontWeight={700}>Join Requests</Typography>
        <Chip size="small" label={`${pending} Pending`} />
      </Stack>
      {requests.length === 0 && (
        <Stack alignItems="center" sx={{ py: 4 }}>
          <Typography fontWeight={700}>No join requests</Typography>
          <Typography color="text.secondary">Users who request to join your company will appear here</Typography>
        </Stack>
      )}
      {requests.map((request) => (
        <Card key={text(request._id)} variant="outlined">
          <CardContent>
            <Stack direction={{ xs: 'column', sm: 'row' }} spacing={2} alignItems={{ sm: 'center' }}>
              <Avatar>{(text(request.userName)[0] ?? 'U').toUpperCase()}</Avatar>
              <Stack sx={{ flex: 1 }}>
                <Typography fontWeight={700}>{text(request.userName)}</Typography>
                <Typography variant="body2" color="text.secondary">{text(request.userEmail)}</Typography>
                <Typography variant="caption">Requested: {formatDateTime(request.requestedAt)}</Typography>
                {request.reviewedAt ? <Typography variant="caption">Reviewed: {formatDateTime(request.reviewedAt)}</Typography> : null}
              </Stack>
              <Chip size="small" color={statusColour(request.status)} label={text(request.status)} />
              {request.status === 'pending' && (
                <Stack direction="row" spacing={1}>
                  <Button variant="contained" color="success" disabled={busyId === request._id} onClick={() => onDecide(request, 'approve')}>Approve</Button>
                  <Button variant="outlined" color="error" disabled={busyId === request._id} onClick={() => onDecide(request, 'reject')}>Reject</Button>
                </Stack>
              )}
            </Stack>
          </CardContent>
        </Card>
      ))}
    </Stack>
  );
}
