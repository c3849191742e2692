// Pieces shared by the fee tables: the row's edit and delete buttons, the
// status chip and the opening of a tab's dialog from the page's add button.
import DeleteOutline from '@mui/icons-material/DeleteOutline';
import EditOutlined from '@mui/icons-material/EditOutlined';
import { Box, Chip, IconButton, Tooltip, type ChipProps } from '@mui/material';
import { useEffect, useRef, type ReactNode } from 'react';

export function RowActions({ name, onEdit, onDelete, children }: { name: string; onEdit: () => void; onDelete: () => void; children?: ReactNode }) {
  return (
    <Box sx={{ whiteSpace: 'nowrap' }}>
      {children}
      <Tooltip title="Edit">
        <IconButton size="small" aria-label={`Edit ${name}`} onClick={onEdit}><EditOutlined fontSize="small" /></IconButton>
      </Tooltip>
      <Tooltip title="Delete">
        <IconButton size="small" color="error" aria-label={`Delete ${name}`} onClick={onDelete}><DeleteOutline fontSize="small" /></IconButton>
      </Tooltip>
    </Box>
  );
}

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
