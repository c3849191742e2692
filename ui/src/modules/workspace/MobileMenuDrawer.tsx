import LogoutOutlined from '@mui/icons-material/LogoutOutlined';
import NotificationsNoneOutlined from '@mui/icons-material/NotificationsNoneOutlined';
import { Avatar, Badge, Box, Button, CircularProgress, Divider, Drawer, IconButton, Typography } from '@mui/material';
import { Link as RouterLink } from 'react-router';
import { useAuthState } from '../auth/AuthProvider';
import type { Department } from '../departments/departmentTable';
import { DepartmentMenu } from './DepartmentMenu';
import { TutorialsCard } from './TutorialsCard';
import { useSignOut } from './useSignOut';

export interface MobileMenuDrawerProps {
  open: boolean;
  onClose: () => void;
  departments: Department[];
}

export function MobileMenuDrawer({ open, onClose, departments }: MobileMenuDrawerProps) {
  const { user } = useAuthState();
  const { busy, signOut } = useSignOut();
  return (
    <Drawer
      anchor="right"
      open={open}
      onClose={onClose}
      sx={{ zIndex: (t) => t.zIndex.drawer + 2 }}
      slotProps={{ paper: { sx: { width: 300, maxWidth: '85dvw', display: 'flex', flexDirection: 'column' } } }}
    >
      <Box sx={{ display: 'flex', alignItems: 'center', gap: 1.25, p: 1.5 }}>
        <Avatar src={user?.imageUrl || undefined} alt={user?.firstName || 'User'} sx={{ width: 32, height: 32 }} />
        <Typography variant="body2" fontWeight={700} noWrap sx={{ flex: 1, minWidth: 0 }}>{user?.fullName ?? ''}</Typography>
        <IconButton aria-label="Notifications" component={RouterLink} to="/notifications">
          <Badge variant="dot" color="error">
            <NotificationsNoneOutlined />
          </Badge>
        </IconButton>
      </Box>
      <Divider />
      {/* Created afresh on each opening, so the menu starts again from the route. */}
      <Box sx={{ flex: 1, overflowY: 'auto', px: 1.5, py: 1, display: 'flex', flexDirection: 'column' }}>
        {open && <DepartmentMenu departments={departments} />}
      </Box>
      <Divider />
      <Box sx={{ p: 1.5, display: 'flex', flexDirection: 'column', gap: 1.5 }}>
        <TutorialsCard />
        <Button
          variant="outlined"
          fullWidth
          startIcon={busy ? <CircularProgress size={18} /> : <LogoutOutlined />}
          disabled={busy}
          onClick={() => void signOut()}
        >
          Logout
        </Button>
      </Box>
    </Drawer>
  );
}
