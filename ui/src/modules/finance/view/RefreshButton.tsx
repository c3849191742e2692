import RefreshOutlined from '@mui/icons-material/RefreshOutlined';
import { IconButton, Tooltip } from '@mui/material';

/** "Refresh data": reads the view's figures again. */
export function RefreshButton({ onClick }: { onClick: () => void }) {
  return (
    <Tooltip title="Refresh data">
      <IconButton aria-label="Refresh data" onClick={onClick}><RefreshOutlined /></IconButton>
    </Tooltip>
  );
}
