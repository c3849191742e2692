import type { StatusColours } from '../../../ui/tone/StatusChip';

/** The colours of the finance records' statuses. */
export const financeStatusColours: StatusColours = {
  paid: 'success', completed: 'success', approved: 'success',
  sent: 'info', pending: 'warning', pending_approval: 'warning', draft: 'default',
  overdue: 'error', failed: 'error', rejected: 'error',
};
