import ArrowBack from '@mui/icons-material/ArrowBack';
import ArrowForward from '@mui/icons-material/ArrowForward';
import { Box, Divider, IconButton, Stack, Tooltip, Typography } from '@mui/material';
import { AccountMenu } from './AccountMenu';
import { pageTitleFromPath } from './pageTitle';

export interface WorkspaceTopBarProps {
  pathname: string;
  history: { canGoBack: boolean; canGoForward: boolean; goBack: () => void; goForward: () => void };
}

export function WorkspaceTopBar({ pathname, history }: WorkspaceTopBarProps) {
  const arrow = (enabled: boolean) => ({ opacity: enabled ? 1 : 0.35 });
  return (
    <Box
      component="header"
      sx={{
        display: { xs: 'none', md: 'flex' }, alignItems: 'center', gap: 2, width: '100%', maxWidth: 1700, mt: 2, px: 2, py: 1.25,
        bgcolor: '#ffffff', border: '1px solid #dbe1ea', borderRadius: 3, boxShadow: '0 4px 14px rgba(15, 23, 42, 0.05)', color: 'grey.800',
      }}
    >
      <Stack direction="row" alignItems="center" sx={{ border: '1px solid #dbe1ea', borderRadius: 2 }}>
        <Tooltip title="Back">
          <span>
            <IconButton aria-label="Go back" disabled={!history.canGoBack} onClick={history.goBack} sx={arrow(history.canGoBack)} size="small">
              <ArrowBack />
            </IconButton>
          </span>
        </Tooltip>
        <Divider orientation="vertical" flexItem />
        <Tooltip title="Forward">
          <span>
            <IconButton aria-label="Go forward" disabled={!history.canGoForward} onClick={history.goForward} sx={arrow(history.canGoForward)} size="small">
              <ArrowForward />
            </IconButton>
          </span>
        </Tooltip>
      </Stack>
      <Typography variant="h6" component="h1" fontWeight={700} noWrap sx={{ flex: 1, minWidth: 0 }}>
        {pageTitleFromPath(pathname)}
      </Typography>
      <AccountMenu size={38} showLabel />
    </Box>
  );
}
