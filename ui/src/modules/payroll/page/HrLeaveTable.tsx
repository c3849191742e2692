// The HR page's leave requests with their decisions: Approve and Reject while
// pending, and Delete. A refused answer and a rejected call both show their
// own text.
import { Button, Chip } from '@mui/material';
import { errorText } from '../../../api/invokeCommand';
import { useDataChanges } from '../../../ui/data/DataChanges';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { RecordTable } from '../../../ui/list/RecordTable';
import { deleteLeaveRequest, updateLeaveRequest } from '../api';
import type { PayrollRow } from '../payrollFigures';
import { shortDate, statusColour } from './hrCells';

export interface HrLeaveTableProps {
  requests: PayrollRow[];
  nameOf: (row: PayrollRow) => string;
  loading?: boolean;
}

export function HrLeaveTable({ requests, nameOf, loading = false }: HrLeaveTableProps) {
  const { notify } = useFeedback();
  const { reportChange } = useDataChanges();

  const decide = async (id: string | undefined, decision: 'Approved' | 'Rejected') => {
    try {
      const answer = id ? await updateLeaveRequest(id, { status: decision }) : null;
      if (answer?.success) {
        notify('success', `Leave ${decision.toLowerCase()}`);
        reportChange();
      } else {
        notify('error', answer?.error || 'Update failed');
      }
    } catch (reason) {
      notify('error', errorText(reason, 'Update failed'));
    }
  };
  const remove = async (id: string | undefined) => {
    if (!id) return;
    try {
      const answer = await deleteLeaveRequest(id);
      if (answer.success) {
        notify('success', 'Leave request deleted');
        reportChange();
      } else {
        notify('error', answer.error || 'Failed to delete leave request');
      }
    } catch (reason) {
      notify('error', errorText(reason, 'Failed to delete leave request'));
    }
  };

  return (
    <RecordTable
      columns={[
        { label: 'Employee', cell: nameOf },
        { label: 'Type', cell: (request) => String(request.leaveType ?? '') },
        { label: 'Dates', cell: (request) => `${shortDate(request.startDate)} – ${shortDate(request.endDate)}` },
        { label: 'Days', cell: (request) => String(request.days ?? '') },
        { label: 'Status', cell: (request) => <Chip size="small" color={statusColour(request.status)} label={String(request.status ?? '')} /> },
        {
          label: 'Actions',
          cell: (request) => (
            <>
              {request.status === 'Pending' && (
                <>
                  <Button size="small" color="success" onClick={() => void decide(request._id, 'Approved')}>Approve</Button>
                  <Button size="small" color="warning" onClick={() => void decide(request._id, 'Rejected')}>Reject</Button>
                </>
              )}
              <Button size="small" color="error" onClick={() => void remove(request._id)}>Delete</Button>
            </>
          ),
        },
      ]}
      rows={requests}
      rowKey={(request, index) => request._id ?? String(index)}
      loading={loading}
      emptyText="No leave requests."
    />
  );
}
