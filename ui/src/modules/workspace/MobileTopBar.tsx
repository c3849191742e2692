import HelpOutline from '@mui/icons-material/HelpOutline';
import MenuIcon from '@mui/icons-material/Menu';
import NotificationsNoneOutlined from '@mui/icons-material/NotificationsNoneOutlined';
import OpenInNew from '@mui/icons-material/OpenInNew';
import { Box, IconButton, ListItemText, Menu, MenuItem, Stack, Typography } from '@mui/material';
import { useState, type ReactNode } from 'react';
import { Link as RouterLink } from 'react-router';
import type { Department } from '../departments/departmentTable';
import { AccountMenu } from './AccountMenu';
import { MobileMenuDrawer } from './MobileMenuDrawer';

export const MOBILE_BAR_OFFSET = 64;

function BarPopup({ label, icon, title, line, children }: { label: string; icon: ReactNode; title: string; line: string; children: (close: () => void) => ReactNode }) {
  const [anchor, setAnchor] = useState<HTMLElement | null>(null);
  const close = () => setAnchor(null);
  return (
    <>
      <IconButton aria-label={label} aria-haspopup="true" aria-expanded={anchor ? 'true' : undefined} onClick={(e) => setAnchor(e.currentTarget)}>
        {icon}
      </IconButton>
      <Menu
        anchorEl={anchor}
        open={Boolean(anchor)}
        onClose={close}
        anchorOrigin={{ vertical: 'bottom', horizontal: 'right' }}
        transformOrigin={{ vertical: 'top', horizontal: 'right' }}
        slotProps={{ paper: { sx: { minWidth: 280 } } }}
      >
        <Box sx={{ px: 1.5, py: 1 }}>
          <Typography variant="body2" fontWeight={700}>{title}</Typography>
          <Typography variant="caption" color="text.secondary">{line}</Typography>
        </Box>
        {children(close)}
      </Menu>
    </>
  );
}

export function MobileTopBar({ departments }: { departments: Department[] }) {
  const [drawerOpen, setDrawerOpen] = useState(false);
  return (
    <Box
      component="header"
      sx={{
        display: { xs: 'flex', md: 'none' }, position: 'fixed', top: 0, left: 0, right: 0, minHeight: 56, alignItems: 'center',
        justifyContent: 'space-between', px: 1.5, bgcolor: '#ffffff', borderBottom: '1px solid #dbe1ea', zIndex: (t) => t.zIndex.appBar,
        color: 'grey.800',
      }}
    >
      <Box component="img" src="/logo.png" alt="Starling Oak" width={40} height={40} sx={{ borderRadius: 1.5 }} />
      <Stack direction="row" spacing={0.5} alignItems="center">
        <BarPopup label="Notifications" icon={<NotificationsNoneOutlined />} title="Notifications" line="Alerts and updates">
          {(close) => (
            <MenuItem component={RouterLink} to="/notifications" onClick={close}>
              <ListItemText primary="View all" secondary="No new notifications" />
            </MenuItem>
          )}
        </BarPopup>
        <BarPopup label="Help" icon={<HelpOutline />} title="Help & Support" line="Guides and helpdesk">
          {(close) => [
            <MenuItem key="help" component={RouterLink} to="/help" onClick={close}>
              <ListItemText primary="Help center" />
            </MenuItem>,
            <MenuItem key="helpdesk" component={RouterLink} to="/helpdesk" onClick={close}>
              <ListItemText primary="Helpdesk tickets" />
              <OpenInNew fontSize="small" />
            </MenuItem>,
          ]}
        </BarPopup>
        <AccountMenu size={34} />
        <IconButton aria-label="Menu" onClick={() => setDrawerOpen(true)}>
          <MenuIcon />
        </IconButton>
      </Stack>
      <MobileMenuDrawer open={drawerOpen} onClose={() => setDrawerOpen(false)} departments={departments} />
    </Box>
  );
}
