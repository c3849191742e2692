import { Chip, type ChipProps } from '@mui/material';

const colours: Record<string, ChipProps['color']> = {
  paid: 'success', completed: 'success', approved: 'success',
  sent: 'info', pending: 'warning', pending_approval: 'warning', draft: 'default',
  overdue: 'error', failed: 'error', rejected: 'error',
};

/** A finance record's status as a coloured chip: "pending_approval" reads "Pending approval". */
export function StatusChip({ status }: { status: unknown }) {
  const value = typeof status === 'string' ? status : '';
  const label = value ? (value[0].toUpperCase() + value.slice(1)).replace(/_/g, ' ') : '—';
  return <Chip size="small" label={label} color={colours[value] ?? 'default'} />;
}
