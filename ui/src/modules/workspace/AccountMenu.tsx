import AccountCircleOutlined from '@mui/icons-material/AccountCircleOutlined';
import ExpandLess from '@mui/icons-material/ExpandLess';
import ExpandMore from '@mui/icons-material/ExpandMore';
import LogoutOutlined from '@mui/icons-material/LogoutOutlined';
import SettingsOutlined from '@mui/icons-material/SettingsOutlined';
import {
  Avatar, Badge, Box, ButtonBase, Chip, CircularProgress, Divider, IconButton, ListItemIcon, Menu, MenuItem,
  Stack, Typography, useMediaQuery, useTheme,
} from '@mui/material';
import { visuallyHidden } from '@mui/utils';
import { useState, type MouseEvent } from 'react';
import { Link as RouterLink } from 'react-router';
import { useModuleAccess } from '../access/ModuleAccess';
import { useAuthState } from '../auth/AuthProvider';
import { initialsFor } from './initials';
import { useSignOut } from './useSignOut';

export interface AccountMenuProps {
  size?: number;
  showLabel?: boolean;
  variant?: 'icon' | 'sidebar';
}

const MENU_ID = 'user-avatar-menu';

export function AccountMenu({ size = 36, showLabel = false, variant = 'icon' }: AccountMenuProps) {
  const { isLoaded, user } = useAuthState();
  const { isOwner } = useModuleAccess();
  const theme = useTheme();
  const wide = useMediaQuery(theme.breakpoints.up('lg'));
  const [anchor, setAnchor] = useState<HTMLElement | null>(null);
  const { busy, signOut } = useSignOut();

  const name = user?.fullName || user?.username || 'User';
  const email = user?.emailAddresses?.[0]?.emailAddress ?? '';
  const picture = user?.imageUrl || undefined;
  const initials = initialsFor(user?.fullName, email);
  const open = Boolean(anchor);
  const close = () => setAnchor(null);
  const openMenu = (event: MouseEvent<HTMLElement>) => setAnchor(event.currentTarget);

  if (!isLoaded) {
    const spinner = variant === 'sidebar' ? 22 : Math.max(18, size - 14);
    return (
      <Box sx={{ display: 'grid', placeItems: 'center', width: variant === 'sidebar' ? '100%' : size, height: variant === 'sidebar' ? 56 : size }}>
        <CircularProgress size={spinner} />
      </Box>
    );
  }

  const popupState = {
    'aria-controls': open ? MENU_ID : undefined,
    'aria-haspopup': 'true' as const,
    'aria-expanded': open ? ('true' as const) : undefined,
  };

  const trigger =
    variant === 'sidebar' ? (
      <ButtonBase
        {...popupState}
        onClick={openMenu}
        sx={{ width: '100%', justifyContent: 'flex-start', gap: 1.5, p: 1, borderRadius: 2, textAlign: 'left', '&:hover': { bgcolor: 'action.hover' } }}
      >
        <Badge overlap="circular" variant="dot" color="success" anchorOrigin={{ vertical: 'bottom', horizontal: 'right' }}>
          <Avatar src={picture} alt={name} sx={{ width: 40, height: 40, fontSize: 40 * 0.38, bgcolor: 'primary.main' }}>
            {initials}
          </Avatar>
        </Badge>
        <Box sx={{ minWidth: 0, flex: 1 }}>
          <Stack direction="row" spacing={0.75} alignItems="center">
            <Typography variant="body2" fontWeight={700} noWrap>{name}</Typography>
            {isOwner && <Chip label="Owner" size="small" color="success" />}
          </Stack>
          <Typography variant="caption" color="text.secondary" noWrap component="div">{email || 'Account'}</Typography>
        </Box>
        {open ? <ExpandLess /> : <ExpandMore />}
        {/* Named by what it shows (a spoken name that leaves out the visible
            text confuses voice control), then by what it opens. */}
        <Box component="span" sx={visuallyHidden}>Account menu</Box>
      </ButtonBase>
    ) : (
      <Stack direction="row" alignItems="center" spacing={1.25}>
        {showLabel && wide && (
          <Box sx={{ textAlign: 'right', minWidth: 0 }}>
            <Typography variant="body2" fontWeight={600} noWrap>{name}</Typography>
            <Typography variant="caption" color="text.secondary" noWrap component="div">{email}</Typography>
          </Box>
        )}
        <IconButton
          {...popupState}
          onClick={openMenu}
          sx={{ p: 0, borderRadius: '50%', border: 2, borderColor: open ? 'primary.dark' : 'primary.light' }}
        >
          <Avatar src={picture} alt={name} sx={{ width: size, height: size, fontSize: size * 0.38, bgcolor: 'primary.main' }}>
            {initials}
          </Avatar>
          <Box component="span" sx={visuallyHidden}>Account menu</Box>
        </IconButton>
      </Stack>
    );

  const fromBelow = variant === 'icon';
  return (
    <>
      {trigger}
      <Menu
        id={MENU_ID}
        anchorEl={anchor}
        open={open}
        onClose={close}
        anchorOrigin={fromBelow ? { vertical: 'bottom', horizontal: 'right' } : { vertical: 'top', horizontal: 'left' }}
        transformOrigin={fromBelow ? { vertical: 'top', horizontal: 'right' } : { vertical: 'bottom', horizontal: 'left' }}
        slotProps={{ paper: { sx: { minWidth: fromBelow ? 260 : 248 } } }}
      >
        <Stack direction="row" spacing={1.5} alignItems="center" sx={{ px: 1.5, py: 1 }}>
          <Avatar src={picture} alt={name} sx={{ width: 40, height: 40, fontSize: 15, bgcolor: 'primary.main' }}>{initials}</Avatar>
          <Box sx={{ minWidth: 0 }}>
            <Typography variant="body2" fontWeight={700} noWrap>{name}</Typography>
            <Typography variant="caption" color="text.secondary" noWrap component="div">{email || 'Signed in'}</Typography>
          </Box>
        </Stack>
        <MenuItem component={RouterLink} to="/profile" onClick={close}>
          <ListItemIcon><AccountCircleOutlined /></ListItemIcon>
          My profile
        </MenuItem>
        <MenuItem component={RouterLink} to="/settings" onClick={close}>
          <ListItemIcon><SettingsOutlined /></ListItemIcon>
          Settings
        </MenuItem>
        <Divider />
        <MenuItem
          disabled={busy}
          onClick={() => {
            close();
            void signOut();
          }}
          sx={{ color: 'error.main' }}
        >
          <ListItemIcon sx={{ color: 'error.main' }}>{busy ? <CircularProgress size={18} /> : <LogoutOutlined />}</ListItemIcon>
          Log out
        </MenuItem>
      </Menu>
    </>
  );
}
