// Pieces shared by the fee tables: the status chip, the record dialog's
// messages and the opening of a tab's dialog from the page's add button.
import { Chip, type ChipProps } from '@mui/material';
import { useEffect, useRef } from 'react';
import type { RecordDialogOptions } from '../../../ui/data/useRecordDialog';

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

/** A fee tab's dialog: its commands, the messages naming the record ("Fee type added") and the delete question. */
export function feeDialogOptions(noun: string, commands: Pick<RecordDialogOptions, 'create' | 'update' | 'remove'>): RecordDialogOptions {
  const lower = noun.toLowerCase();
  return {
    ...commands,
    deleteTitle: `Delete ${lower}`,
    deleteQuestion: `Delete this ${lower}?`,
    notices: { created: `${noun} added`, updated: `${noun} updated`, deleted: `${noun} deleted` },
  };
}
