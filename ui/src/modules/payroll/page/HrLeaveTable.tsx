// The HR page's leave requests with their decisions: Approve and Reject while
// pending, and Delete. A refused answer and a rejected call both show their
// own text.
import { Button, Chip } from '@mui/material';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { RecordTable } from '../../../ui/list/RecordTable';
import { deleteLeaveRequest, updateLeaveRequest } from '../api';
import type { PayrollRow } from '../payrollFigures';
import { useDateFormat } from '../../dates/DateFormatProvider';

const statusColour = (status: unknown) => (status === 'Approved' ? 'success' : status === 'Rejected' ? 'error' : 'warning');

export interface HrLeaveTableProps {
  requests: PayrollRow[];
  nameOf: (row: PayrollRow) => string;
  loading?: boolean;
}

export function HrLeaveTable({ requests, nameOf, loading = false }: HrLeaveTableProps) {
  const { formatDay } = useDateFormat();
  const approve = useCommandAction((id: string) => updateLeaveRequest(id, { status: 'Approved' }), { shown: 'notify', success: 'Leave approved', failed: 'Update failed' });
  const reject = useCommandAction((id: string) => updateLeaveRequest(id, { status: 'Rejected' }), { shown: 'notify', success: 'Leave rejected', failed: 'Update failed' });
  const removal = useCommandAction(deleteLeaveRequest, { shown: 'notify', success: 'Leave request deleted' });
  /** A stored request is changed by its id; a row without one has nothing to change. */
  const runOn = (action: { run: (id: string) => Promise<unknown> }, id: string | undefined) => {
    if (id) void action.run(id);
  };

  return (
    <RecordTable label="Leave requests"
      columns={[
        { label: 'Employee', cell: nameOf },
        { label: 'Type', cell: (request) => String(request.leaveType ?? '') },
        { label: 'Dates', cell: (request) => `${formatDay(request.startDate)} – ${formatDay(request.endDate)}` },
        { label: 'Days', cell: (request) => String(request.days ?? '') },
        { label: 'Status', cell: (request) => <Chip size="small" color={statusColour(request.status)} label={String(request.status ?? '')} /> },
        {
          label: 'Actions',
          cell: (request) => (
            <>
              {request.status === 'Pending' && (
                <>
                  <Button size="small" color="success" onClick={() => runOn(approve, request._id)}>Approve</Button>
                  <Button size="small" color="warning" onClick={() => runOn(reject, request._id)}>Reject</Button>
                </>
              )}
              <Button size="small" color="error" onClick={() => runOn(removal, request._id)}>Delete</Button>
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
