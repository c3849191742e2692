// A table row's edit and delete buttons, after any buttons of its own.
import DeleteOutline from '@mui/icons-material/DeleteOutline';
import EditOutlined from '@mui/icons-material/EditOutlined';
import { Box, IconButton, Tooltip } from '@mui/material';
import type { ReactNode } from 'react';

export interface RowActionsProps {
  /** The record's name in the buttons' accessible labels. */
  name: string;
  onEdit?: () => void;
  onDelete?: () => void;
  /** A removal is running: the delete button waits. */
  deleting?: boolean;
  children?: ReactNode;
}

export function RowActions({ name, onEdit, onDelete, deleting = false, children }: RowActionsProps) {
  return (
    <Box sx={{ whiteSpace: 'nowrap' }}>
      {children}
      {onEdit && (
        <Tooltip title="Edit">
          <IconButton size="small" aria-label={`Edit ${name}`} onClick={onEdit}><EditOutlined fontSize="small" /></IconButton>
        </Tooltip>
      )}
      {onDelete && (
        <Tooltip title="Delete">
          <IconButton size="small" color="error" aria-label={`Delete ${name}`} disabled={deleting} onClick={onDelete}><DeleteOutline fontSize="small" /></IconButton>
        </Tooltip>
      )}
    </Box>
  );
}
