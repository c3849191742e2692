// Pieces shared by the fee tables: the row's edit and delete buttons, the
// status chip and the opening of a tab's dialog from the page's add button.
import { Chip, type ChipProps } from '@mui/material';
import { useEffect, useRef } from 'react';

export { RowActions } from '../../../ui/list/RowActions';

const invoiceColours: Record<string, ChipProps['color']> = { pending: 'warning', partial: 'info', paid: 'success', overdue: 'error', cancelled: 'default' };

export function StatusChip({ status, invoice = false }: { status: unknown; invoice?: boolean }) {
  const value = typeof status === 'string' ? status : '';
  const label = value ? value[0].toUpperCase() + value.slice(1) : '';
  return <Chip size="small" label={label} color={invoice ? (invoiceColours[value] ?? 'default') : 'default'} />;
}

/** Calls `open` each time the page's add button is pressed after this tab mounted. */
export function useAddRequest(addRequest: number, open: () => void) {
  const seen = useRef(addRequest);
  useEffect(() => {
    if (addRequest === seen.current) return;
    seen.current = addRequest;
    open();
  }, [addRequest, open]);
}
