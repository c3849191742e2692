// A record's stored status as a small chip: "pending_approval" reads
// "Pending approval", a missing status "—". Each page colours its own
// statuses; one not in its table is grey.
import { Chip, type ChipProps } from '@mui/material';
import { capitalise } from '../format/recordText';

export type StatusColours = Readonly<Record<string, ChipProps['color']>>;

export function StatusChip({ status, colours = {} }: { status: unknown; colours?: StatusColours }) {
  const value = typeof status === 'string' ? status : '';
  const label = value ? capitalise(value).replace(/_/g, ' ') : '—';
  return <Chip size="small" label={label} color={colours[value] ?? 'default'} />;
}
